// PCM WAV files: writing mono 16-bit samples, and reading the PCM files the
// speech synthesiser makes so they can be trimmed and levelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace resources {

struct Pcm {
  int sampleRate = 22050;
  std::vector<int16_t> samples;  // mono
};

// RIFF/WAVE with a 16-byte "fmt " chunk (PCM, mono, 16 bits) and "data".
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

// Reads 8- or 16-bit PCM (mono or stereo, mixed down). Chunks are walked by
// their sizes, never past the buffer; anything else gives nullopt and a reason.
std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Signal helpers for the synthesiser.
// Converts samples in [-1, 1] to 16 bits, scaled so the peak is `peak`.
Pcm ToPcm(const std::vector<double>& signal, int sampleRate, double peak = 0.8);
// Drops leading and trailing samples quieter than threshold (of full scale),
// keeping `pad` samples of each, and levels the peak to `peak`.
Pcm TrimAndLevel(const Pcm& pcm, double threshold, int pad, double peak);

}  // namespace resources
