// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbSeenIvs.h"

#include <cstring>

namespace {
constexpr int kIvLength = 12;   // the sealed message's first bytes
} // namespace

namespace detail {

bool HbSeenIvs::remember(const QByteArray &sealedText)
{
    const auto decoded = QByteArray::fromBase64Encoding(sealedText, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kIvLength)
        return false;
    Iv iv;
    std::memcpy(&iv.head, decoded.decoded.constData(), sizeof iv.head);
    std::memcpy(&iv.tail, decoded.decoded.constData() + sizeof iv.head, sizeof iv.tail);
    if (m_ivs.contains(iv))
        return false;
    m_ivs.insert(iv);
    return true;
}

} // namespace detail
