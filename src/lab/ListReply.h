// How a list reply of the lab server is read. A successful list is a bare JSON array, so it is wrapped as the
// "items" of an object first; an empty outcome is then told apart by reading the reply as a plain status.
#pragma once

#include <optional>
#include <string>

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

template <typename List>
ListReply<List> ReadListReply(const std::string& body) {
    using ht::JsonCodec;
    ListReply<List> reply;
    std::optional<List> list;
    if (JsonCodec::Read("{\"items\":" + body + "}", list, reply.error) != JsonCodec::ReadResult::Read) return reply;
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
