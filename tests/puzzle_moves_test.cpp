// Level start, slides, selection, clicks while playing, the level's completion and its clock.

#include <gtest/gtest.h>

#include "platform/system.h"
#include "platform/test_seam.h"
#include "platform/video.h"
#include "puzzle_fixture.h"
#include "screens/playing_screen.h"
#include "screens/screens.h"
#include "shell/keyboard.h"
#include "state/object_ids.h"

namespace {

using namespace puzzletest;

// Seven by four, walled; the pieces stand in row 1 and 2.
const std::vector<std::string> kRoom = {
    "#######",
    "#.....#",
    "#.....#",
    "#######",
};

class LevelStart : public PuzzleTest {};

// A tile is 64 pixels, so the 15 by 14 board measures 960 by 896. On the 1920 by 1080 screen that
// leaves 960 - 480 = 480 at the left and 540 - 448 = 92 at the top. The piece at (1, 1) stands one
// tile further in both ways.
TEST_F(LevelStart, CentresTheBoardOnTheWholeScreen) {
    maptest::MapShape m = BoardMap(std::vector<std::string>(14, std::string(15, '.')), 1,
                                  "H1,1,1", "H1,0,0");
    StartBoard(m);
    EXPECT_EQ(g->OffsetX, 480);
    EXPECT_EQ(g->OffsetY, 92);
    EXPECT_EQ(g->MapOffsetX, 480);
    EXPECT_EQ(g->MapOffsetY, 92);
    EXPECT_EQ(g->AtomList[0].PixelX, 480 + 64);
    EXPECT_EQ(g->AtomList[0].PixelY, 92 + 64);
}

// Tiles are 1366 / 30 = 45 pixels, so the board is 675 wide and its half rounds down to 337.
// Halving screen and board separately gives 683 - 337 = 346, whereas (1366 - 675) / 2 would give
// 345; the two must not be swapped.
TEST_F(LevelStart, CentresEachHalfOnItsOwnAtW1366) {
    SetScreen(1366, 768, 1366 / 30);
    StartBoard(BoardMap(std::vector<std::string>(10, std::string(15, '.')), 1, "H1,1,1", "H1,0,0"));
    EXPECT_EQ(g->OffsetX, 346);  // 683 - 337
    EXPECT_EQ(g->OffsetY, 384 - 225);
}

// An item reads "code,x,y" and items are split at "|". Blanks after a comma are skipped, but the
// one in "C1 " stays part of the code, which then matches no sprite and gets 0. Target items use
// the same form, with offsets that may be negative.
TEST_F(LevelStart, ReadsPiecesTargetAndSelectsTheFirst) {
    StartBoard(BoardMap(kRoom, 3, "C1, 3, 1|H1,5,2|C1 ,1,2", "C1,0,0|H1,2,1|C1 ,-2,1"));
    ASSERT_EQ(g->AtomCount, 3);
    ASSERT_EQ(g->AtomList.size(), 3u);
    EXPECT_EQ(g->AtomList[0].Name, "C1");
    EXPECT_EQ(g->AtomList[0].X, 3);
    EXPECT_EQ(g->AtomList[0].Y, 1);
    EXPECT_EQ(g->AtomList[0].Sprite, 20);
    EXPECT_EQ(g->AtomList[1].Sprite, 43);
    EXPECT_EQ(g->AtomList[2].Name, "C1 ");  // a blank before a comma stays in the code
    EXPECT_EQ(g->AtomList[2].Sprite, 0);
    // The grid is stored row by row, y * width + x with a width of 7, and holds the piece's index
    // in AtomList, or -1 where no piece stands.
    EXPECT_EQ(g->BoardGrid[1 * 7 + 3], 0);
    EXPECT_EQ(g->BoardGrid[2 * 7 + 5], 1);
    EXPECT_EQ(g->BoardGrid[2 * 7 + 1], 2);
    EXPECT_EQ(g->BoardGrid[1 * 7 + 1], -1);
    EXPECT_EQ(g->SelectedAtom, 0);
    EXPECT_EQ(g->AtomList[0].Selected, 1);
    EXPECT_EQ(g->AtomList[1].Selected, 0);
    ASSERT_EQ(g->TargetList.size(), 3u);
    EXPECT_EQ(g->TargetList[2].Name, "C1 ");
    EXPECT_EQ(g->TargetList[2].DX, -2);
    EXPECT_EQ(g->TargetList[2].DY, 1);
    EXPECT_EQ(g->StepCount, 0);
    EXPECT_EQ(g->LevelRunning, 1);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->LabTubeSprite, LabTubeBlue);
}

// The count decides how many entries are made, not the text. With three asked for and one given,
// the rest get an empty code at (0, 0), in the pieces and in the target alike.
TEST_F(LevelStart, MissingItemsGiveEmptyCodesAtTheCorner) {
    StartBoard(BoardMap(kRoom, 3, "H1,1,1", "H1,0,0"));
    ASSERT_EQ(g->AtomList.size(), 3u);
    EXPECT_EQ(g->AtomList[2].Name, "");
    EXPECT_EQ(g->AtomList[2].X, 0);
    EXPECT_EQ(g->AtomList[2].Y, 0);
    EXPECT_EQ(g->TargetList[1].Name, "");
}

// A rejected count leaves the piece list empty, and the level still starts. Moving, cycling,
// clicking and drawing a frame must then all cope without a piece to index.
TEST_F(LevelStart, ACountOutsideOneTo127MakesNoPieces) {
    for (int count : {0, -3, 200}) {
        StartBoard(BoardMap(kRoom, count, "H1,1,1|H2,2,1", "H1,0,0|H2,1,0"));
        EXPECT_EQ(g->AtomCount, 0) << count;
        EXPECT_TRUE(g->AtomList.empty()) << count;
        BeginMove(*g, Right);
        CycleSelection(*g);
        HandlePlayingClick(*g, g->OffsetX + 1, g->OffsetY + 1);
        Frame();
        EXPECT_EQ(g->SlideDirection, Idle);
    }
}

// The room is 7 by 4, so x runs from 0 to 6 and y from 0 to 3. The first three pieces each lie
// just past one edge and are dropped. H4 moves up to index 0 and AtomCount falls to 1, while the
// target keeps its four entries.
TEST_F(LevelStart, PiecesOffTheMapAreLeftOut) {
    StartBoard(BoardMap(kRoom, 4, "H1,7,1|H2,2,-1|H3,2,4|H4,2,2", "H4,0,0|H1,1,0|H2,2,0|H3,3,0"));
    ASSERT_EQ(g->AtomList.size(), 1u);
    EXPECT_EQ(g->AtomList[0].Name, "H4");
    EXPECT_EQ(g->AtomCount, 1);
    EXPECT_EQ(g->TargetList.size(), 4u);
}

// The restart comes two frames into a slide. It has to put back the piece's square and the slide
// state too, or the old slide would carry on in the new level. SlideProgress rests at one
// SlideStep, not at 0.
TEST_F(LevelStart, EndsASlideStillUnderWay) {
    StartBoard(BoardMap(kRoom, 2, "H1,1,1|H2,5,2", "H1,0,0|H2,4,1"));
    BeginMove(*g, Right);
    Frame();
    Frame();
    g->CurrentScreen = GameMenu;
    RestartLevel(*g);
    EXPECT_EQ(g->SlideDirection, Idle);
    EXPECT_EQ(g->SlideProgress, g->SlideStep);
    EXPECT_EQ(g->AtomList[0].X, 1);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->KeepMusic, 0);
}

TEST_F(LevelStart, NextGoesOnInLevelOrderAndWrapsAfterForty) {
    maptest::MapShape m = BoardMap(kRoom, 1, "H1,1,1", "H1,0,0");
    LoadMaps({{"a", m}, {"b", m}});
    // The keys alternate like a chessboard, so CurrentMapKey tells which cell was started: [0][1]
    // has "b", [0][0] has "a" and [1][0] has "b" again.
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 4; ++row) {
            g->LevelTable[col][row].MapKey = (col + row) % 2 ? "b" : "a";
            g->LevelTable[col][row].Number = row * 10 + col + 1;
        }
    g->CurrentColumn = 9;
    g->CurrentRow = 0;
    StartNextLevel(*g);
    EXPECT_EQ(g->CurrentColumn, 0);
    EXPECT_EQ(g->CurrentRow, 1);
    EXPECT_EQ(g->CurrentMapKey, "b");
    EXPECT_EQ(g->LabTubeSprite, LabTubePurple);  // level 11
    // Level 40 is the last cell; the next start returns to level 1, not to a fifth row.
    g->CurrentColumn = 9;
    g->CurrentRow = 3;
    StartNextLevel(*g);
    EXPECT_EQ(g->CurrentColumn, 0);
    EXPECT_EQ(g->CurrentRow, 0);
    EXPECT_EQ(g->CurrentMapKey, "a");
    StartNextLevel(*g);
    EXPECT_EQ(g->CurrentColumn, 1);
    EXPECT_EQ(g->CurrentMapKey, "b");
}

// Column and row -1 mean that no cell is under the pointer, and the click is then ignored. A start
// from a real cell also clears the hover marks, including the menu's leftover 3.
TEST_F(LevelStart, ACellStartsOnlyWhenOneIsHovered) {
    LoadMaps({{"m", BoardMap(kRoom, 1, "H1,1,1", "H1,0,0")}});
    g->LevelTable[2][1].MapKey = "m";
    g->LevelTable[2][1].Hovered = 1;
    g->CurrentScreen = LevelSelect;
    g->GameMenuHover = 3;
    g->CurrentColumn = -1;
    g->CurrentRow = -1;
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, LevelSelect);
    g->CurrentColumn = 2;
    g->CurrentRow = 1;
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->CurrentMapKey, "m");
    EXPECT_EQ(g->LevelTable[2][1].Hovered, 0);
    EXPECT_EQ(g->GameMenuHover, 0);
}

struct TubeCase {
    int32_t level, sprite;
};
class LabTube : public ::testing::TestWithParam<TubeCase> {};
TEST_P(LabTube, FollowsTheLevelNumber) {
    EXPECT_EQ(LabTubeForLevel(GetParam().level), GetParam().sprite);
}
// The colour does not run in blocks of levels: 1 and 37 share blue while 38 is green. The numbers
// 0 and 41 lie just outside the forty levels and give sprite 0.
INSTANTIATE_TEST_SUITE_P(Levels, LabTube,
                         ::testing::Values(TubeCase{1, LabTubeBlue}, TubeCase{37, LabTubeBlue},
                                           TubeCase{38, LabTubeGreen}, TubeCase{2, LabTubePink},
                                           TubeCase{40, LabTubePurple}, TubeCase{36, LabTubeRed},
                                           TubeCase{34, LabTubeYellow}, TubeCase{0, 0},
                                           TubeCase{41, 0}));

// The codes have gaps, so a sprite cannot be worked out from the digits: C10 is 29 and C12 is 30,
// while C11 is unknown and gives 0. Case counts as well, so "c1" is unknown.
TEST(AtomCodes, TheTableGivesSprites20To67) {
    EXPECT_EQ(AtomCodeSprite("C1"), 20);
    EXPECT_EQ(AtomCodeSprite("C10"), 29);
    EXPECT_EQ(AtomCodeSprite("C12"), 30);
    EXPECT_EQ(AtomCodeSprite("C28"), 40);
    EXPECT_EQ(AtomCodeSprite("F3"), 41);
    EXPECT_EQ(AtomCodeSprite("H1"), 43);
    EXPECT_EQ(AtomCodeSprite("N1"), 51);
    EXPECT_EQ(AtomCodeSprite("O1"), 55);
    EXPECT_EQ(AtomCodeSprite("O9"), 61);
    EXPECT_EQ(AtomCodeSprite("Si1"), 64);
    EXPECT_EQ(AtomCodeSprite("Br3"), 67);
    EXPECT_EQ(AtomCodeSprite("c1"), 0);
    EXPECT_EQ(AtomCodeSprite("C11"), 0);
}

class Slide : public PuzzleTest {};

TEST_F(Slide, ThreeSquaresTakeTwentyFourFramesAndCountAtEachSquare) {
    // The target asks for an H2 that is not on the board, so the level cannot be solved and the
    // slide can be watched to its end in Playing.
    StartBoard(BoardMap(kRoom, 1, "H1,4,1", "H1,0,0|H2,1,0"));
    BeginMove(*g, Left);
    ASSERT_EQ(g->SlideDirection, Left);
    EXPECT_EQ(g->StepCount, 1);
    std::vector<int> counts;
    for (int frame = 1; frame <= 24; ++frame) {
        ASSERT_EQ(g->SlideDirection, Left) << frame;
        Frame();
        counts.push_back(g->StepCount);
    }
    EXPECT_EQ(g->SlideDirection, Idle);
    EXPECT_EQ(g->MoveFinished, 0);  // the molecule test of that frame took it
    EXPECT_EQ(g->AtomList[0].X, 1);
    EXPECT_EQ(g->AtomList[0].PixelX, g->OffsetX + 64);
    EXPECT_EQ(g->BoardGrid[1 * 7 + 1], 0);
    EXPECT_EQ(g->BoardGrid[1 * 7 + 4], -1);
    // A square takes eight frames. The first step counts when the move begins; the next ones count
    // at frames 8 and 16, when a square is reached and the slide goes on. Frame 24 ends the slide
    // and adds nothing, so three squares make three steps.
    for (int frame = 1; frame <= 24; ++frame)
        EXPECT_EQ(counts[frame - 1], frame < 8 ? 1 : frame < 16 ? 2 : 3) << frame;
}

// Where a slide stops: the table of tests/board_rules_test.cpp, asked of the game too.

TEST_F(Slide, WaitsForPlayingAndAnIdleSlide) {
    // A move is dropped, not queued, when another screen is up or a slide is running: after Right,
    // the Down changes neither the direction nor the count.
    StartBoard(BoardMap(kRoom, 1, "H1,1,1", "H1,0,0|H2,1,0"));
    g->CurrentScreen = GameMenu;
    BeginMove(*g, Right);
    EXPECT_EQ(g->SlideDirection, Idle);
    g->CurrentScreen = Playing;
    BeginMove(*g, Right);
    BeginMove(*g, Down);
    EXPECT_EQ(g->SlideDirection, Right);
    EXPECT_EQ(g->StepCount, 1);
}

// The slide itself goes on under the menu, but the molecule test waits for Playing. MoveFinished
// therefore stays 1, where in Playing the same frame would have cleared it.
TEST_F(Slide, GoesOnUnderTheMenuAndIsCheckedBackInPlaying) {
    StartBoard(BoardMap(kRoom, 2, "H1,1,1|O1,5,2", "H1,0,0|O1,0,1"));
    g->SelectedAtom = 1;
    BeginMove(*g, Up);
    PauseLevel(*g);
    RunSlide();
    EXPECT_EQ(g->AtomList[1].Y, 1);
    ASSERT_EQ(g->SlideDirection, Idle);
    EXPECT_EQ(g->MoveFinished, 1);
    EXPECT_EQ(g->CurrentScreen, GameMenu);
}

// 45 / 8 is 5.625, so the progress must not be held in whole pixels. Eight steps add up to exactly
// 45, the piece moves to the next square, and the progress starts again at 5.625.
TEST_F(Slide, AnOddTileSizeStillLandsExactlyOnTheSquare) {
    SetScreen(1366, 768, 45);
    StartBoard(BoardMap(kRoom, 1, "H1,4,1", "H1,0,0|H2,1,0"));
    BeginMove(*g, Left);
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_DOUBLE_EQ(g->SlideProgress, frame * 45 / 8.0);
        Frame();
    }
    EXPECT_EQ(g->AtomList[0].X, 3);
    EXPECT_DOUBLE_EQ(g->SlideProgress, 45 / 8.0);
}

// The keyboard pass on the platform's key state.
class Keys : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(plat::InitSprite());
        ASSERT_TRUE(plat::OpenScreen(plat::ScreenMode::Windowed, 320, 200, "Test"));
        ASSERT_TRUE(plat::InitKeyboard());
        plat::seam::SetFrameWait(false);
    }
    void TearDown() override {
        plat::seam::Reset();
        PuzzleTest::TearDown();
    }
    // The frame comes before the keys. A slide that ends in the frame is already idle when the
    // keyboard is read, so a held key can start the next slide in the same pass.
    void Pass() {
        Frame();
        HandleKeyboard(*g);
    }
};

// H2 stands right above H1, so Up is closed at first and Left is open. Two squares take 16 frames;
// at (1, 2) the wall closes Left and Up is open. The 16th pass therefore ends one slide and starts
// the other, which brings the count from 2 to 3.
TEST_F(Keys, LeftAndUpHeldSlideLeftThenUpInTheFrameItStops) {
    StartBoard(BoardMap({"#####", "#...#", "#...#", "#####"}, 2, "H1,3,2|H2,3,1", "H1,0,0|O1,5,5"));
    plat::seam::InjectKey(plat::key::Left, true);
    plat::seam::InjectKey(plat::key::Up, true);
    HandleKeyboard(*g);
    ASSERT_EQ(g->SlideDirection, Left);
    for (int frame = 1; frame < 16; ++frame) Pass();
    EXPECT_EQ(g->SlideDirection, Left);
    Pass();
    EXPECT_EQ(g->AtomList[0].X, 1);
    EXPECT_EQ(g->SlideDirection, Up);
    EXPECT_EQ(g->StepCount, 3);
}

TEST_F(Keys, TabOnReleaseWrapsAndDoesNothingDuringASlide) {
    StartBoard(BoardMap(kRoom, 4, "H1,1,1|H2,2,1|H3,3,1|H4,5,2", "H1,0,0|H2,9,9|H3,0,0|H4,0,0"));
    // The selection is kept twice, as an index and as a flag on the piece, so moving it by hand to
    // the last piece means changing both.
    g->AtomList[0].Selected = 0;
    g->AtomList[3].Selected = 1;
    g->SelectedAtom = 3;
    plat::seam::InjectKey(plat::key::Tab, true);
    HandleKeyboard(*g);
    EXPECT_EQ(g->SelectedAtom, 3);  // not yet: on the release
    plat::seam::InjectKey(plat::key::Tab, false);
    HandleKeyboard(*g);
    EXPECT_EQ(g->SelectedAtom, 0);
    EXPECT_EQ(g->AtomList[0].Selected, 1);
    EXPECT_EQ(g->AtomList[3].Selected, 0);
    BeginMove(*g, Down);
    ASSERT_NE(g->SlideDirection, Idle);
    plat::seam::InjectKey(plat::key::Space, true);
    HandleKeyboard(*g);
    plat::seam::InjectKey(plat::key::Space, false);
    HandleKeyboard(*g);
    EXPECT_EQ(g->SelectedAtom, 0);
}

class Clicks : public PuzzleTest {};

TEST_F(Clicks, OnlyStrictlyInsideASquareSelectsItsPiece) {
    StartBoard(BoardMap(kRoom, 2, "H1,1,1|H2,3,1", "H1,0,0|H2,9,9"));
    // A copy, so the clicks below are measured from fixed pixels. The square is 64 wide and its
    // borders do not belong to it: offsets 0 and 64 miss, 1 and 63 hit.
    const AtomPiece second = g->AtomList[1];
    HandlePlayingClick(*g, second.PixelX, second.PixelY + 10);
    EXPECT_EQ(g->SelectedAtom, 0);
    HandlePlayingClick(*g, second.PixelX + 10, second.PixelY + 64);
    EXPECT_EQ(g->SelectedAtom, 0);
    HandlePlayingClick(*g, second.PixelX + 1, second.PixelY + 63);
    EXPECT_EQ(g->SelectedAtom, 1);
    EXPECT_EQ(g->AtomList[0].Selected, 0);
    EXPECT_EQ(g->AtomList[1].Selected, 1);
    HandlePlayingClick(*g, 5, 500);  // beside every piece
    EXPECT_EQ(g->SelectedAtom, 1);
}

// The menu square is the screen's top right tile. Its border at x = 1920 - 64 = 1856 does nothing,
// and 1857 opens the menu. The piece click before it is ignored because of the slide, which then
// runs on under the menu to column 5.
TEST_F(Clicks, DuringASlideOnlyTheMenuSquareActs) {
    StartBoard(BoardMap(kRoom, 2, "H1,1,1|H2,3,2", "H1,0,0|H2,9,9"));
    BeginMove(*g, Right);
    ClickPiece(1);
    EXPECT_EQ(g->SelectedAtom, 0);
    HandlePlayingClick(*g, 1920 - 64, 10);  // on the square's border
    EXPECT_EQ(g->CurrentScreen, Playing);
    HandlePlayingClick(*g, 1920 - 63, 10);
    EXPECT_EQ(g->CurrentScreen, GameMenu);
    EXPECT_EQ(g->GameMenuHover, 0);
    RunSlide();
    EXPECT_EQ(g->AtomList[0].X, 5);
}

// The molecule test: the table of tests/board_rules_test.cpp, asked of the game too.

class Completion : public PuzzleTest {
protected:
    // These tests hold the clock still through the seam, so it is let go before the next test.
    void TearDown() override {
        plat::seam::ReleaseClock();
        PuzzleTest::TearDown();
    }
    // H1 slides right next to O1: one move of two squares solves it.
    void StartPair() {
        // The move takes two steps, fewer than the 3 set here, so a solve earns three stars.
        LevelCell& cell = g->LevelTable[0][0];
        cell.StepLimit3 = 3;
        cell.StepLimit2 = 4;
        cell.StepLimit1 = 5;
        StartBoard(BoardMap(kRoom, 2, "H1,1,1|O1,4,1", "H1,0,0|O1,1,0"));
    }
};

// The clock goes from 1000 to 5321 between start and move, hence 4321. The cell's BestSteps was
// still 0, which has to mean "not solved yet"; taken as a real result, 0 would never be beaten by
// 2.
TEST_F(Completion, ASolvedLevelRecordsItsResultAndShowsThePanel) {
    plat::seam::SetClock(1000);
    StartPair();
    plat::seam::AdvanceClock(4321);
    BeginMove(*g, Right);
    RunSlide();
    EXPECT_EQ(g->CurrentScreen, LevelComplete);
    EXPECT_EQ(g->LevelRunning, 0);
    EXPECT_EQ(g->CompleteTime, 4321);
    EXPECT_EQ(g->CompleteSteps, 2);
    EXPECT_EQ(g->CompleteStars, 3);
    EXPECT_EQ(g->CompleteAtomCount, 2);
    const LevelCell& cell = g->LevelTable[0][0];
    EXPECT_EQ(cell.BestSteps, 2);
    EXPECT_EQ(cell.BestTime, 4321);
    EXPECT_EQ(cell.Stars, 3);
}

// The steps alone decide. With a tie at 2 the old time and star stay in the cell, though the panel
// shows this run's three stars. Against a best of 3, the 2 steps replace all three values
// together, whatever the time.
TEST_F(Completion, OnlyFewerStepsReplaceTheBest) {
    plat::seam::SetClock(0);
    StartPair();
    LevelCell& cell = g->LevelTable[0][0];
    cell.BestSteps = 2;
    cell.BestTime = 99;
    cell.Stars = 1;
    BeginMove(*g, Right);
    RunSlide();
    EXPECT_EQ(cell.BestTime, 99);  // as many steps, faster: kept
    EXPECT_EQ(g->CompleteStars, 3);
    cell.BestSteps = 3;
    RestartLevel(*g);
    plat::seam::AdvanceClock(5000);
    BeginMove(*g, Right);
    RunSlide();
    EXPECT_EQ(cell.BestSteps, 2);
    EXPECT_EQ(cell.BestTime, 5000);
    EXPECT_EQ(cell.Stars, 3);
}

// The time counted is 2000 before the pause and 3000 after it, so 5000; the 10000 spent in the
// menu are left out.
TEST_F(Completion, TenSecondsInTheMenuDoNotCount) {
    plat::seam::SetClock(500);
    StartPair();
    plat::seam::AdvanceClock(2000);
    HandlePlayingClick(*g, 1920 - 10, 10);
    ASSERT_EQ(g->CurrentScreen, GameMenu);
    plat::seam::AdvanceClock(10000);
    g->GameMenuHover = 1;  // RESUME
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->GameMenuHover, 0);
    plat::seam::AdvanceClock(3000);
    BeginMove(*g, Right);
    RunSlide();
    EXPECT_EQ(g->CompleteTime, 5000);
}

// The last square is reached with the menu open, and further frames there must not bring up the
// panel. The finished move stays pending until the first frame after the resume.
TEST_F(Completion, ASlideThatSolvesUnderTheMenuCompletesOnResume) {
    StartPair();
    BeginMove(*g, Right);
    PauseLevel(*g);
    RunSlide();
    EXPECT_EQ(g->CurrentScreen, GameMenu);
    Frame();
    EXPECT_EQ(g->CurrentScreen, GameMenu);
    ResumeLevel(*g);
    Frame();
    EXPECT_EQ(g->CurrentScreen, LevelComplete);
}

TEST_F(Completion, RetryAndNextFromThePanel) {
    StartPair();
    BeginMove(*g, Right);
    RunSlide();
    ASSERT_EQ(g->CurrentScreen, LevelComplete);
    g->CompleteHover = 2;  // RETRY
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->AtomList[0].X, 1);
    EXPECT_EQ(g->StepCount, 0);
    // RETRY resets the board and the steps but not the record, so the earlier solve still counts.
    EXPECT_EQ(g->SolvedCount, 1);
    BeginMove(*g, Right);
    RunSlide();
    // NEXT goes on to cell [1][0], which needs a map key before a level can start from it.
    g->LevelTable[1][0].MapKey = "m";
    g->CompleteHover = 1;  // NEXT
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, Playing);
    EXPECT_EQ(g->CurrentColumn, 1);
}

TEST_F(Completion, NextAfterTheFortiethSolveShowsTheGameCompleteScreenOnce) {
    StartPair();
    for (auto& column : g->LevelTable)
        for (LevelCell& c : column) c.BestSteps = 7, c.MapKey = "m";
    // Emptying this one cell leaves 39 solved levels, so the coming solve is the fortieth. NEXT
    // then leads to the closing screen, although the following cell has a map.
    g->LevelTable[0][0].BestSteps = 0;
    BeginMove(*g, Right);
    RunSlide();
    g->CompleteHover = 1;
    HandleClick(*g);
    EXPECT_EQ(g->CurrentScreen, GameComplete);
    EXPECT_EQ(g->Completed, 1);
}

}  // namespace
