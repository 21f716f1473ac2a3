#pragma once
// What the game asks of the machine beside the screen and the sound: the clock, random numbers,
// dates, folders and files, the user's locale and the facts the log prints.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace plat {

// Opens on /dev/null whichever of descriptors 0, 1 and 2 is closed (some launchers start a
// program so), so that no file opened later becomes standard output or error and takes in what
// the libraries write there. The first thing the program does.
void FillStandardDescriptors();

// Milliseconds from a steady clock, counted from its first reading in the run.
int64_t Millisecs();
void Delay(int ms);

// A whole number from lo to hi, both included, with equal chances. The generator is never
// seeded, so every run draws the same numbers in the same order.
int Rand(int lo, int hi);

// The local date and time as a pattern: %yyyy year, %mm month, %dd day, %hh hour (24-hour),
// %ii minute, %ss second; every field but the year two digits; other text stays as it is.
std::string FormatDateTime(const std::string& pattern);
std::string FormatDateTime(const std::string& pattern, const std::tm& when);

// Folders end with "/"; an empty text when the folder cannot be found.
std::string ProgramFolder();   // the folder of the running program
std::string UserDataFolder();  // $XDG_DATA_HOME, else $HOME/.local/share
// A private folder of this run, made on first use and removed with its content at exit.
std::string TempFolder();
void RemoveTempFolder();

enum PathKind { PathNone = 0, PathFile = 1, PathFolder = 2 };
PathKind PathType(const std::string& path);
// Creates one folder (its parent must exist); true when it was created.
bool CreateFolder(const std::string& path);
// The names of the regular files in a folder, in the order the system gives them; false when the
// folder cannot be listed.
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// The user's locale name in the form "de-DE" (from LC_ALL, LC_MESSAGES, LANG); "" for none.
std::string LocaleName();
std::string LocaleNameFrom(const char* lcAll, const char* lcMessages, const char* lang);

// Facts for the log.
std::string CpuName();   // the processor's brand string, leading blanks removed
int TotalCpuCores();     // processors online in the system
int AvailableCpuCores(); // processors this process may run on
uint64_t TotalMemory();  // physical memory in bytes
uint64_t FreeMemory();   // memory available to programs in bytes
int SystemVersion();     // the game's system version number; every system here is 200

}  // namespace plat
