// Streaming audio file access for the host: samples as interleaved 64-bit
// floats in -1..1 (integer formats scaled by 1 / 2^(bits-1), so 16- and 24-bit
// samples stay exact). Output files are WAV with 32- or 64-bit float samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class SampleFormat { Float32, Float64 };

class AudioReader {
 public:
  AudioReader();
  ~AudioReader();
  bool open(const std::string& path, std::string& error);
  int32_t channels() const;
  double sampleRate() const;
  int64_t frames() const;
  // Reads up to `count` frames; answers how many were read (0 at the end).
  int64_t read(double* interleaved, int64_t count);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

class AudioWriter {
 public:
  AudioWriter();
  ~AudioWriter();
  bool open(const std::string& path, int32_t channels, double sampleRate, SampleFormat format,
            std::string& error);
  bool write(const double* interleaved, int64_t count);
  // Finishes the file; false when anything could not be written.
  bool close(std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
