// The host's commands. Each gets the arguments after its own name and answers
// the process exit code; main.cpp holds the table that names them.
#pragma once

int runInfo(int argc, char** argv);
int runProcess(int argc, char** argv);
