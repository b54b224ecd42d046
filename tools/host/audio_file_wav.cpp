// Our own WAV reader and writer (Windows host): PCM 8/16/24/32-bit and IEEE
// float 32/64-bit in, including WAVE_FORMAT_EXTENSIBLE; float WAV out.
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/host/audio_file.h"

namespace {
// Walks a RIFF file's chunks up to the sample data and decodes raw frames to doubles; in the other
// direction it writes doubles as float samples behind a 58-byte header. A successful open leaves
// the reader at the first sample, and read goes on from there. The writer first puts down a header
// with zero sizes, counts the sample bytes as they are written, and writes the header again at
// close, when the sizes are known.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t le32(const uint8_t* p) {
  // The top byte is made unsigned before the shift, because a byte of 0x80 or more shifted by 24
  // does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
}  // namespace

struct AudioReader::Impl {
  FILE* file = nullptr;
  uint16_t format = 0;
  int32_t channels = 0;
  double rate = 0.0;
  int32_t bytesPerSample = 0;
  int64_t frames = 0;
  // Frames of the data chunk not read yet; this bound keeps read from taking chunks that follow
  // the data for samples.
  int64_t framesLeft = 0;
  std::vector<uint8_t> raw;

  // Integer samples are scaled so that the lowest value gives -1.0 and the highest lands just
  // under 1.0. It relies on open having admitted only the listed sizes, which leaves 32-bit PCM
  // for the default case.
  double decode(const uint8_t* p) const {
    if (format == kFormatFloat) {
      if (bytesPerSample == 4) {
        float f;
        std::memcpy(&f, p, 4);  // little-endian hosts only, as Windows is
        return f;
      }
      double d;
      std::memcpy(&d, p, 8);
      return d;
    }
    switch (bytesPerSample) {
      case 1:
        // Eight-bit WAV samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives
        // 127/128.
        return (static_cast<int32_t>(p[0]) - 128) / 128.0;
      case 2:
        return static_cast<int16_t>(le16(p)) / 32768.0;
      case 3: {
        int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
        // Extends the sign from 24 bits: the bytes FF FF FF make 0xFFFFFF, and subtracting
        // 0x1000000 gives -1.
        if (v & 0x800000) v -= 0x1000000;
        return v / 8388608.0;
      }
      default:
        return static_cast<int32_t>(le32(p)) / 2147483648.0;
    }
  }
};

AudioReader::AudioReader() : impl(new Impl) {}
AudioReader::~AudioReader() {
  if (impl->file) std::fclose(impl->file);
}

bool AudioReader::open(const std::string& path, std::string& error) {
  Impl& w = *impl;
  w.file = std::fopen(path.c_str(), "rb");
  if (!w.file) {
    error = "cannot read " + path;
    return false;
  }
  uint8_t head[12];
  if (std::fread(head, 1, 12, w.file) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  bool haveFormat = false;
  for (;;) {
    uint8_t chunk[8];
    if (std::fread(chunk, 1, 8, w.file) != 8) {
      error = path + " has no data chunk";
      return false;
    }
    const uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      std::vector<uint8_t> fmt(size < 16 ? 16 : size);
      if (size < 16 || std::fread(fmt.data(), 1, size, w.file) != size) {
        error = path + " has a broken format chunk";
        return false;
      }
      // RIFF chunks are padded to an even length and the pad byte is not counted in size; without
      // this step the next chunk header would be read one byte early.
      if (size & 1) std::fseek(w.file, 1, SEEK_CUR);
      w.format = le16(&fmt[0]);
      w.channels = le16(&fmt[2]);
      w.rate = le32(&fmt[4]);
      const int32_t bits = le16(&fmt[14]);
      // The extensible layout keeps the real format code in the first two bytes of its sub-format
      // field, at offset 24. A shorter chunk keeps the extensible code and is refused below.
      if (w.format == kFormatExtensible && size >= 26) w.format = le16(&fmt[24]);
      // Rounds up to whole bytes, so 20-bit samples are read as (20 + 7) / 8 = 3 bytes each.
      w.bytesPerSample = (bits + 7) / 8;
      const bool pcm = w.format == kFormatPcm && w.bytesPerSample >= 1 && w.bytesPerSample <= 4;
      const bool flt = w.format == kFormatFloat && (w.bytesPerSample == 4 || w.bytesPerSample == 8);
      if ((!pcm && !flt) || w.channels <= 0 || w.rate <= 0) {
        error = path + ": unsupported WAV sample format";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = path + ": data chunk before format chunk";
        return false;
      }
      // Only whole frames count: 1002 bytes of 16-bit stereo give 1002 / 4 = 250 frames, and the
      // last two bytes are left out. The checks on the format chunk keep the divisor above zero.
      w.frames = size / (static_cast<int64_t>(w.bytesPerSample) * w.channels);
      w.framesLeft = w.frames;
      return true;
    } else if (std::fseek(w.file, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      error = path + " is cut short";
      return false;
    }
  }
}

int32_t AudioReader::channels() const { return impl->channels; }
double AudioReader::sampleRate() const { return impl->rate; }
int64_t AudioReader::frames() const { return impl->frames; }

// Gives at most count frames and returns how many were delivered, which is 0 once the data chunk
// is used up. Reading in units of frameBytes makes fread count complete frames, so a frame cut off
// at the end of the file is not decoded.
int64_t AudioReader::read(double* interleaved, int64_t count) {
  Impl& w = *impl;
  if (count > w.framesLeft) count = w.framesLeft;
  const size_t frameBytes = static_cast<size_t>(w.bytesPerSample) * w.channels;
  w.raw.resize(static_cast<size_t>(count) * frameBytes);
  const size_t got = std::fread(w.raw.data(), frameBytes, static_cast<size_t>(count), w.file);
  for (size_t i = 0; i < got * w.channels; ++i)
    interleaved[i] = w.decode(&w.raw[i * w.bytesPerSample]);
  // A short read means that the file ends before the size its header claims, so the remainder is
  // written off and later reads return 0.
  w.framesLeft = got < static_cast<size_t>(count) ? 0 : w.framesLeft - count;
  return static_cast<int64_t>(got);
}

struct AudioWriter::Impl {
  FILE* file = nullptr;
  int32_t channels = 0;
  double rate = 0.0;
  SampleFormat format = SampleFormat::Float32;
  // Sample bytes passed to fwrite so far; header derives the RIFF size, the data size and the
  // frame count from it.
  uint64_t dataBytes = 0;
  bool failed = false;
  std::vector<uint8_t> raw;

  // The length does not depend on the amount of data, which lets close overwrite the first header
  // in place without touching the samples.
  std::vector<uint8_t> header() const {
    const uint16_t bytes = format == SampleFormat::Float64 ? 8 : 4;
    const uint32_t frames = static_cast<uint32_t>(dataBytes / (bytes * channels));
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows the size field itself: 4 for WAVE, 26 for the format chunk with its
    // header, 12 for the fact chunk, 8 for the data header, then the samples.
    put32(h, static_cast<uint32_t>(4 + 26 + 12 + 8 + dataBytes));
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(h, 18);
    put16(h, kFormatFloat);
    put16(h, static_cast<uint16_t>(channels));
    put32(h, static_cast<uint32_t>(rate));
    // Bytes per second: 48000 Hz stereo in 32-bit float gives 48000 * 4 * 2 = 384000.
    put32(h, static_cast<uint32_t>(rate) * bytes * channels);
    put16(h, static_cast<uint16_t>(bytes * channels));
    put16(h, static_cast<uint16_t>(bytes * 8));
    // Length of the format extension, which is empty; this field makes the chunk 18 bytes long
    // instead of 16.
    put16(h, 0);
    h.insert(h.end(), {'f', 'a', 'c', 't'});
    put32(h, 4);
    put32(h, frames);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    put32(h, static_cast<uint32_t>(dataBytes));
    return h;
  }
};

AudioWriter::AudioWriter() : impl(new Impl) {}
AudioWriter::~AudioWriter() {
  if (impl->file) std::fclose(impl->file);
}

bool AudioWriter::open(const std::string& path, int32_t channels, double sampleRate,
                       SampleFormat format, std::string& error) {
  Impl& w = *impl;
  w.channels = channels;
  w.rate = sampleRate;
  w.format = format;
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) {
    error = "cannot write " + path;
    return false;
  }
  const std::vector<uint8_t> h = w.header();  // rewritten with the sizes at close
  w.failed = std::fwrite(h.data(), 1, h.size(), w.file) != h.size();
  return !w.failed;
}

bool AudioWriter::write(const double* interleaved, int64_t count) {
  Impl& w = *impl;
  const size_t n = static_cast<size_t>(count) * w.channels;
  const size_t bytes = w.format == SampleFormat::Float64 ? 8 : 4;
  w.raw.resize(n * bytes);
  for (size_t i = 0; i < n; ++i) {
    if (bytes == 8) {
      std::memcpy(&w.raw[i * 8], &interleaved[i], 8);
    } else {
      const float f = static_cast<float>(interleaved[i]);
      std::memcpy(&w.raw[i * 4], &f, 4);
    }
  }
  if (std::fwrite(w.raw.data(), 1, w.raw.size(), w.file) != w.raw.size()) w.failed = true;
  w.dataBytes += w.raw.size();
  return !w.failed;
}

bool AudioWriter::close(std::string& error) {
  Impl& w = *impl;
  if (!w.file) return !w.failed;
  const std::vector<uint8_t> h = w.header();
  if (std::fseek(w.file, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), w.file) != h.size())
    w.failed = true;
  // Buffered bytes may reach the disk only here, so a failing fclose counts as a failed write.
  if (std::fclose(w.file) != 0) w.failed = true;
  w.file = nullptr;
  if (w.failed) error = "writing the output file failed";
  return !w.failed;
}
