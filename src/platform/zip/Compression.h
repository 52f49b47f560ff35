#pragma once

#include <QByteArray>

#include <cstdint>

// Compression of byte arrays (zlib). Result codes: 0 success, anything else a failure
// that leaves the output empty.
namespace zipfile {

enum CompressionResult : std::int32_t {
    CompressionOk = 0,
    CompressionFailed = 1,   // not compressed data, or damaged
    CompressionTooLarge = 2, // would expand past the cap
};

// Expanding never yields more than this, so that a small hostile input cannot fill memory.
constexpr qsizetype DefaultExpandCap = 64 * 1024 * 1024;

std::int32_t Compress(const QByteArray& source, QByteArray& compressed);
std::int32_t Expand(const QByteArray& compressed, QByteArray& expanded, qsizetype cap = DefaultExpandCap);

} // namespace zipfile
