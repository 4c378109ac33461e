// SPDX-License-Identifier: MIT
// The local JSON channel's packet reader and the web request's answer parsing. The first
// byte picks the sizes of the reads the rest arrives in, so packets split across reads and
// NULs at every boundary are tried.
#include "network/HbWebRequest.h"
#include "network/detail/PacketReader.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const int step = 1 + data[0];

    detail::PacketReader reader;
    qsizetype pending = 0;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        const QByteArray chunk = bytes.mid(at, step);
        const detail::PacketReader::Read read = reader.feed(chunk);
        // Nothing is lost or made up: what went in comes out as packets, NULs or the rest.
        qsizetype out = read.pieces - 1;
        for (const QByteArray &packet : read.packets) {
            out += packet.size();
            if (packet.isEmpty() || packet.contains('\0'))
                __builtin_trap();
            QJsonParseError error;
            QJsonDocument::fromJson(packet, &error).object();
        }
        if (!read.flooded && out + reader.pendingSize() != pending + chunk.size())
            __builtin_trap();
        if (reader.pendingSize() > detail::PacketReader::kLimit)
            __builtin_trap();
        pending = reader.pendingSize();
    }

    HbWebRequest::parseAnswer(bytes);
    return 0;
}
