// The host's commands. Each gets the arguments after its own name and answers
// the process exit code; main.cpp holds the table that names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostedPlugin;
class JsonWriter;

int runInfo(int argc, char** argv);
int runProcess(int argc, char** argv);
int runEditor(int argc, char** argv);

// The "parameters" array: index, name, label, display text and value of each.
void writeParameters(JsonWriter& json, const HostedPlugin& plugin);

// The whole of a file, such as a chunk for --chunk-in.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes);
