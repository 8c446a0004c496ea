#include "platform/audio/wave_data.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
  v.push_back(std::uint8_t(x));
  v.push_back(std::uint8_t(x >> 8));
}
void putTag(std::vector<std::uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(tag[i]));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

double TWaveData::durationSeconds() const {
  const int frameBytes = channels * bitsPerSample / 8;
  if (frameBytes <= 0 || sampleRate <= 0) return 0.0;
  return double(data.size() / frameBytes) / sampleRate;
}

TWaveData decodeWave(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw EWaveError("not a RIFF WAVE file");
  TWaveData out;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) throw EWaveError("bad format chunk");
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t tag = le16(f);
      if (tag == kFormatExtensible && size >= 40) tag = le16(f + 24);  // the sub-format's first two bytes
      if (tag != kFormatPcm) throw EWaveError("not PCM data");
      out.channels = le16(f + 2);
      out.bitsPerSample = le16(f + 14);
      const std::uint32_t rate = le32(f + 4);
      if (out.channels < 1 || out.channels > 2)
        throw EWaveError(std::to_string(out.channels) + " channels; a sound has 1 or 2");
      if (out.bitsPerSample != 8 && out.bitsPerSample != 16)
        throw EWaveError(std::to_string(out.bitsPerSample) + " bits a sample; a sound has 8 or 16");
      if (rate < kMinSampleRate || rate > kMaxSampleRate)
        throw EWaveError("a sample rate of " + std::to_string(rate) + " Hz; a sound has " +
                         std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate));
      out.sampleRate = int(rate);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A truncated data chunk keeps what is there.
      const std::size_t n = std::min<std::size_t>(size, available);
      out.data.assign(bytes.begin() + body, bytes.begin() + body + n);
      haveData = true;
    }
    pos = body + size + (size & 1);
    if (haveFormat && haveData) break;
  }
  if (!haveFormat) throw EWaveError("no format chunk");
  if (!haveData) throw EWaveError("no data chunk");
  const std::size_t frameBytes = std::size_t(out.channels * out.bitsPerSample / 8);
  out.data.resize(out.data.size() - out.data.size() % frameBytes);
  return out;
}

TWaveData loadWaveFile(const std::filesystem::path& path) {
  std::error_code sizeError;
  const auto fileBytes = std::filesystem::file_size(path, sizeError);
  if (!sizeError && fileBytes > kMaxWaveFileBytes)
    throw EWaveError(path.string() + ": the file has " + std::to_string(fileBytes) + " bytes; a sound has at most " +
                     std::to_string(kMaxWaveFileBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EWaveError("cannot open sound file " + path.string());
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return decodeWave(bytes);
  } catch (const EWaveError& e) {
    throw EWaveError(path.string() + ": " + e.what());
  }
}

std::vector<std::uint8_t> encodeWave16(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
  std::vector<std::uint8_t> v;
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  putTag(v, "RIFF");
  put32(v, 36 + dataBytes);
  putTag(v, "WAVE");
  putTag(v, "fmt ");
  put32(v, 16);
  put16(v, kFormatPcm);
  put16(v, std::uint16_t(channels));
  put32(v, std::uint32_t(sampleRate));
  put32(v, std::uint32_t(sampleRate * channels * 2));
  put16(v, std::uint16_t(channels * 2));
  put16(v, 16);
  putTag(v, "data");
  put32(v, dataBytes);
  for (std::int16_t s : samples) put16(v, std::uint16_t(s));
  return v;
}

}  // namespace platform
