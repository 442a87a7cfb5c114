// How a list reply of the lab server is read. A successful list is a bare JSON array, so it is wrapped as the
// "items" of an object first; an empty outcome is then told apart by reading the reply as a plain status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lab/AnimatronicsList.h"
#include "lab/ApiResponse.h"
#include "platform/net/JsonCodec.h"

namespace hollowtide {

template <typename List>
struct ListReply {
    enum class Kind {
        Items,       // at least one record
        NotFound,    // status "ok", message "Not found": nothing new
        Refused,     // a status other than "ok": `message` says why
        Silent,      // status "ok" with another message: nobody is told
        Unreadable,  // `error` is the reader's description
    } kind = Kind::Unreadable;
    List list;
    std::optional<std::string> message;
    std::string error;
};

/// The body without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view body);
/// Whether the text is at most one JSON value with nothing after it (not whether that value is well formed):
/// a body is read as what it is before it is wrapped, so that text after a list cannot slip into the wrapping.
bool IsOneJsonValue(std::string_view text, std::string& error);
/// Drops the records whose "id" in the JSON text (an object whose "items" they were read from) is not a
/// number: they would all collapse into id 0.
void DropRecordsWithoutId(std::string_view json, std::vector<AnimatronicInfoPtr>& items);

template <typename List>
ListReply<List> ReadListReply(const std::string& replyBody) {
    using ht::JsonCodec;
    ListReply<List> reply;
    const std::string_view body = WithoutByteOrderMark(replyBody);
    if (!IsOneJsonValue(body, reply.error)) return reply;
    std::optional<List> list;
    const std::string wrapped = "{\"items\":" + std::string(body) + "}";
    if (JsonCodec::Read(wrapped, list, reply.error) != JsonCodec::ReadResult::Read) return reply;
    if constexpr (std::is_same_v<List, AnimatronicsList>) DropRecordsWithoutId(wrapped, list->items);
    if (!list->items.empty()) {
        reply.kind = ListReply<List>::Kind::Items;
        reply.list = std::move(*list);
        return reply;
    }
    std::optional<ApiResponse> status;
    const auto read = JsonCodec::Read(body, status, reply.error);
    if (read != JsonCodec::ReadResult::Read) {
        if (read == JsonCodec::ReadResult::Empty) reply.error = "JSON reader: the reply holds no record";
        return reply;
    }
    reply.message = status->message;
    if (status->status != "ok") reply.kind = ListReply<List>::Kind::Refused;
    else if (status->message == "Not found") reply.kind = ListReply<List>::Kind::NotFound;
    else reply.kind = ListReply<List>::Kind::Silent;
    return reply;
}

}  // namespace hollowtide
