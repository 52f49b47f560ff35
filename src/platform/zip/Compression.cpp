/*
 * Packs byte arrays into zlib streams and unpacks them under a size cap. Compress() works in one
 * call on a buffer of the largest possible size, while Expand() inflates piece by piece because
 * the final size is unknown. Both clear the output first and assign it only on success, so input
 * and output must be different objects.
 */
#include "Compression.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace zipfile {

std::int32_t Compress(const QByteArray& source, QByteArray& compressed)
{
    compressed.clear();
    if (static_cast<unsigned long long>(source.size()) > std::numeric_limits<uLong>::max())
        return CompressionTooLarge;
    uLongf length = compressBound(static_cast<uLong>(source.size()));
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    // length goes in as the buffer's capacity and comes back as the bytes used, which the
    // truncation below relies on.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(source.constData()),
                  static_cast<uLong>(source.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return CompressionFailed;
    out.truncate(static_cast<qsizetype>(length));
    compressed = out;
    return CompressionOk;
}

std::int32_t Expand(const QByteArray& compressed, QByteArray& expanded, qsizetype cap)
{
    expanded.clear();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return CompressionFailed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    if (static_cast<unsigned long long>(compressed.size()) > std::numeric_limits<uInt>::max()) {
        inflateEnd(&stream);
        return CompressionTooLarge;
    }

    QByteArray out;
    std::array<char, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = static_cast<qsizetype>(chunk.size() - stream.avail_out);
        // Tested before appending, so out never grows past cap. With a cap of 16384, data of 20000
        // bytes passes the first round with 16384 and is refused in the second, at 16384 + 3616.
        if (out.size() + produced > cap) {
            inflateEnd(&stream);
            return CompressionTooLarge;
        }
        out.append(chunk.data(), produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the data ends before the stream does
    }
    inflateEnd(&stream);
    // Anything after the end of the stream means the data is not what was compressed.
    if (status != Z_STREAM_END || stream.avail_in != 0)
        return CompressionFailed;
    expanded = out;
    return CompressionOk;
}

} // namespace zipfile
