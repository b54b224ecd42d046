// The system's one failure report: a line appended to trell.log.txt at the
// root of the current drive, followed by a beep.
#pragma once

#include <string>

// Appends the text and a line end to the log, then beeps (2000 Hz, 200 ms).
// When the log cannot be opened nothing is written and there is no beep.
void writeLog(const std::string& text);

// Points the log somewhere else (null: back to the root of the drive) and
// replaces the beep (null: the platform's). Only tests use this.
void setLogTarget(const char* path, void (*beep)(int frequency, int durationMs));
