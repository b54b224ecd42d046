// Audio files through libsndfile (Linux host): any format it reads, WAV out.
#include <sndfile.h>

#include "tools/host/audio_file.h"

// Reads and writes audio through libsndfile handles, each kept in a private Impl. The reader's
// open fills info from the file's header, and the channel, rate and length getters answer from it,
// so they mean something only after a successful open. Samples pass as interleaved doubles and
// counts are in frames, not single samples. A short write is remembered by the writer, so later
// writes and close report it too.
struct AudioReader::Impl {
  SNDFILE* file = nullptr;
  SF_INFO info{};
};

AudioReader::AudioReader() : impl(new Impl) {}
AudioReader::~AudioReader() {
  if (impl->file) sf_close(impl->file);
}

bool AudioReader::open(const std::string& path, std::string& error) {
  impl->file = sf_open(path.c_str(), SFM_READ, &impl->info);
  if (!impl->file) {
    // The failed open left no handle to ask, and with null sf_strerror reports the error of the
    // last open.
    error = "cannot read " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  // Integer samples scaled by 1 / 2^(bits-1), as the WAV reader of the Windows host does.
  sf_command(impl->file, SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
  return true;
}

int32_t AudioReader::channels() const { return impl->info.channels; }
double AudioReader::sampleRate() const { return impl->info.samplerate; }
int64_t AudioReader::frames() const { return impl->info.frames; }

int64_t AudioReader::read(double* interleaved, int64_t count) {
  return sf_readf_double(impl->file, interleaved, count);
}

struct AudioWriter::Impl {
  SNDFILE* file = nullptr;
  bool failed = false;
};

AudioWriter::AudioWriter() : impl(new Impl) {}
AudioWriter::~AudioWriter() {
  if (impl->file) sf_close(impl->file);
}

bool AudioWriter::open(const std::string& path, int32_t channels, double sampleRate,
                       SampleFormat format, std::string& error) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = static_cast<int>(sampleRate);
  info.format = SF_FORMAT_WAV | (format == SampleFormat::Float64 ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
  impl->file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!impl->file) {
    error = "cannot write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  return true;
}

bool AudioWriter::write(const double* interleaved, int64_t count) {
  if (sf_writef_double(impl->file, interleaved, count) != count) impl->failed = true;
  return !impl->failed;
}

bool AudioWriter::close(std::string& error) {
  // Without a handle only the write flag decides, and error stays untouched.
  if (!impl->file) return !impl->failed;
  const bool closed = sf_close(impl->file) == 0;
  // Cleared so that the destructor does not close the handle a second time.
  impl->file = nullptr;
  if (impl->failed || !closed) {
    error = "writing the output file failed";
    return false;
  }
  return true;
}
