// `process PLUGIN IN OUT [options]`: renders a file through the plug-in as a
// host would: open, sample rate, block size, chunk and parameters, resume,
// the blocks, suspend, chunk out, close.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "tools/host/audio_file.h"
#include "tools/host/host_commands.h"
#include "tools/host/host_plugin.h"

namespace {
// Renders an audio file through a plug-in block by block. The command line becomes options, then
// reader, plug-in and writer are set up in that order; render splits the reader's interleaved
// doubles into channel buffers, has them processed and joins the results for the writer. The
// plug-in's abilities and the parameter indices are checked before the writer opens, so a run
// refused there leaves an existing output file alone. One render template serves both precisions,
// with the processBlock overloads choosing the entry point.
struct ProcessOptions {
  std::string pluginPath, inPath, outPath;
  std::vector<std::pair<int32_t, float>> parameters;
  int32_t block = 1024;
  bool useDouble = false;
  std::string chunkIn, chunkOut;
  double rate = 0.0;  // 0: the input file's rate
};

int fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// An option that wants a value but stands last fails its hasValue test and so ends in the final
// branch as incomplete.
bool parseOptions(int argc, char** argv, ProcessOptions& o, std::string& error) {
  if (argc < 3) {
    error = "usage: lumo-host process PLUGIN IN OUT [--param INDEX=VALUE]... [--block N] "
            "[--double] [--chunk-in FILE] [--chunk-out FILE] [--rate R]";
    return false;
  }
  o.pluginPath = argv[0];
  o.inPath = argv[1];
  o.outPath = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--double") {
      o.useDouble = true;
    } else if (arg == "--param" && hasValue) {
      const std::string spec = argv[++i];
      const size_t eq = spec.find('=');
      char* end = nullptr;
      const long index = eq == std::string::npos ? -1 : std::strtol(spec.c_str(), &end, 10);
      // The number must stop exactly at the equals sign: "3=0.5" stops at offset 1 and passes,
      // "3x=0.5" stops too early. Without an equals sign index is -1, and the first test keeps end
      // from being used.
      if (index < 0 || end != spec.c_str() + eq) {
        error = "--param wants INDEX=VALUE, got " + spec;
        return false;
      }
      o.parameters.emplace_back(static_cast<int32_t>(index),
                                std::strtof(spec.c_str() + eq + 1, nullptr));
    } else if (arg == "--block" && hasValue) {
      o.block = std::atoi(argv[++i]);
      // Text that is no number comes back from atoi as 0 and is refused by the lower limit.
      if (o.block < 1 || o.block > 1 << 20) {
        error = "--block wants a size from 1 to 1048576";
        return false;
      }
    } else if (arg == "--rate" && hasValue) {
      o.rate = std::atof(argv[++i]);
      // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
      if (!(o.rate >= 1.0 && o.rate <= 1e6)) {
        error = "--rate wants a sample rate in Hz";
        return false;
      }
    } else if (arg == "--chunk-in" && hasValue) {
      o.chunkIn = argv[++i];
    } else if (arg == "--chunk-out" && hasValue) {
      o.chunkOut = argv[++i];
    } else {
      error = "unknown or incomplete option: " + arg;
      return false;
    }
  }
  return true;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

// Channel buffers of one precision and the pointer arrays the plug-in gets.
template <typename Sample>
struct Channels {
  std::vector<std::vector<Sample>> data;
  std::vector<Sample*> pointers;
  Channels(int32_t count, int32_t frames) : data(count, std::vector<Sample>(frames)) {
    for (auto& channel : data) pointers.push_back(channel.data());
    // With no channels the plug-in still gets an array of one null entry instead of a possibly
    // null array pointer.
    if (pointers.empty()) pointers.push_back(nullptr);
  }
};

// Shows progress on files longer than half a minute.
class Progress {
 public:
  // At 44100 Hz progress appears above 1323000 frames. Being shown also implies a total above
  // zero, which the division in update needs.
  Progress(int64_t total, double rate) : total(total), shown(total > rate * 30.0) {}
  void update(int64_t done) {
    if (!shown) return;
    const int percent = static_cast<int>(done * 100 / total);
    // Prints only when the whole percent changes, so small blocks do not flood the terminal.
    if (percent == last) return;
    last = percent;
    std::fprintf(stderr, "\rprocessing %3d%%", percent);
    std::fflush(stderr);
  }
  void finish() {
    if (shown) std::fprintf(stderr, "\n");
  }

 private:
  int64_t total;
  bool shown;
  int last = -1;
};

void processBlock(AEffect* e, float** in, float** out, int32_t frames) {
  e->processReplacing(e, in, out, frames);
}
void processBlock(AEffect* e, double** in, double** out, int32_t frames) {
  e->processDoubleReplacing(e, in, out, frames);
}

// Ends when the reader gives no more frames, and returns false only when a write fails. The last
// block may be shorter than the buffers, so the copying and processing use frames, not block.
template <typename Sample>
bool render(HostedPlugin& plugin, AudioReader& reader, AudioWriter& writer, int32_t block) {
  const AEffect* e = plugin.effect();
  const int32_t fileChannels = reader.channels();
  Channels<Sample> in(e->numInputs, block), out(e->numOutputs, block);
  std::vector<double> inFrames(static_cast<size_t>(block) * fileChannels);
  std::vector<double> outFrames(static_cast<size_t>(block) * (e->numOutputs > 0 ? e->numOutputs : 1));
  Progress progress(reader.frames(), reader.sampleRate());
  int64_t done = 0;
  for (;;) {
    const int64_t got = reader.read(inFrames.data(), block);
    if (got <= 0) break;
    const int32_t frames = static_cast<int32_t>(got);
    // A mono file feeds every input; otherwise input c takes file channel c.
    for (int32_t c = 0; c < e->numInputs; ++c) {
      // Wraps round when the plug-in has more inputs than the file has channels: a stereo file
      // feeds four inputs with channels 0, 1, 0, 1. The caller has refused files without channels,
      // so the divisor is not zero.
      const int32_t source = c % fileChannels;
      for (int32_t i = 0; i < frames; ++i)
        in.data[c][i] = static_cast<Sample>(inFrames[static_cast<size_t>(i) * fileChannels + source]);
    }
    // Without this, an output the plug-in leaves unwritten would repeat the previous block instead
    // of being silent.
    for (auto& channel : out.data) std::fill(channel.begin(), channel.end(), Sample(0));
    processBlock(plugin.effect(), in.pointers.data(), out.pointers.data(), frames);
    plugin.advance(frames);
    for (int32_t i = 0; i < frames; ++i)
      for (int32_t c = 0; c < e->numOutputs; ++c)
        outFrames[static_cast<size_t>(i) * e->numOutputs + c] = static_cast<double>(out.data[c][i]);
    if (!writer.write(outFrames.data(), frames)) return false;
    done += frames;
    progress.update(done);
  }
  progress.finish();
  return true;
}
}  // namespace

int runProcess(int argc, char** argv) {
  ProcessOptions o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) return fail(error);

  AudioReader reader;
  if (!reader.open(o.inPath, error)) return fail(error);
  if (reader.channels() < 1) return fail(o.inPath + " has no channels");
  // The samples are not resampled; --rate changes only what the plug-in is told and what the
  // output header says. A 44100 Hz file run at 48000 therefore plays faster.
  const double rate = o.rate > 0.0 ? o.rate : reader.sampleRate();

  HostedPlugin plugin;
  if (!plugin.load(o.pluginPath, error)) return fail(error);
  const AEffect* e = plugin.effect();
  // render calls the chosen entry point directly, so the matching flag has to be checked before
  // it.
  if (o.useDouble && !(e->flags & effFlagsCanDoubleReplacing))
    return fail("the plug-in cannot process double precision");
  if (!o.useDouble && !(e->flags & effFlagsCanReplacing))
    return fail("the plug-in cannot process replacing");
  if (e->numOutputs < 1) return fail("the plug-in has no outputs");

  plugin.setSampleRate(static_cast<float>(rate));
  plugin.setBlockSize(o.block);
  if (!o.chunkIn.empty()) {
    std::vector<uint8_t> chunk;
    if (!readBytes(o.chunkIn, chunk)) return fail("cannot read " + o.chunkIn);
    plugin.setChunk(chunk);
  }
  // Comes after the chunk so that the given values are set on top of the state it brings, in
  // command-line order.
  for (const auto& p : o.parameters) {
    if (p.first >= e->numParams) return fail("no parameter " + std::to_string(p.first));
    plugin.setParameter(p.first, p.second);
  }

  AudioWriter writer;
  if (!writer.open(o.outPath, e->numOutputs, rate,
                   o.useDouble ? SampleFormat::Float64 : SampleFormat::Float32, error))
    return fail(error);

  plugin.resume();
  plugin.dispatch(effStartProcess);
  const bool rendered = o.useDouble ? render<double>(plugin, reader, writer, o.block)
                                    : render<float>(plugin, reader, writer, o.block);
  // Runs after a failed render too, so that the start and resume above are matched by a stop and a
  // suspend.
  plugin.dispatch(effStopProcess);
  plugin.suspend();
  // Fetched after the render and before the plug-in closes, so it holds the state the processing
  // left behind.
  if (!o.chunkOut.empty() && !writeBytes(o.chunkOut, plugin.getChunk()))
    return fail("cannot write " + o.chunkOut);
  plugin.close();
  // The writer's close stands first in the condition so that it runs even when rendering failed.
  if (!writer.close(error) || !rendered) return fail(error.empty() ? "writing failed" : error);
  return 0;
}

// Appends without clearing, so callers pass an empty vector. An empty file gives true and no
// bytes. The info command uses it as well.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return true;
}
