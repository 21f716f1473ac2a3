#pragma once
// The log's writing side: every floor can log through it. The shell opens the log at start-up
// ("/LOG" as the first parameter, shell/log.h) and closes it in the final clean-up.

#include <string>

#include "state/game.h"

namespace ziblet {

// Creates the file and writes its first line, even before the log is enabled. 1 on success.
int OpenLog(Game& g, const std::string& fileName, const std::string& firstLine);
void EnableLog(Game& g);
// One line, ended by CR LF; nothing while the log is off.
void WriteLog(Game& g, const std::string& line);
std::string MakeTabs(int count);
std::string GetLogModuleVersion();
// An entry: the label, two TABs and the value.
void WriteLogEntry(Game& g, const std::string& label, const std::string& value);
// Closes the file, writing what is still buffered.
void CloseLog(Game& g);

}  // namespace ziblet
