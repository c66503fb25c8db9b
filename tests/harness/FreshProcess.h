// The program run as a new process would run it, on a fresh simulated platform: shared
// by the unit tests, the settings-file fuzzer and the random-use test.
#pragma once

#include <string>

// A fresh platform whose executable lies at the path, and the program's process-wide
// state as a new process has it.
void BeginProcess(const std::string& exePathAnsi);
// Creates the application object and runs the entry point up to its message loop.
int StartProgram();
// Destroys the application object and leaves the platform empty.
void EndProcess();
