#include "PgDatabase.h"

#include <libpq-fe.h>

#include <regex>

namespace ht::lab {

namespace {

std::string ErrorText(const char* text) {
    std::string message = text != nullptr ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "postgresql: " + message;
}

[[noreturn]] void ThrowResult(pg_conn* conn, pg_result* result) {
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // Only the primary message: the detail of a unique violation quotes the key, which may be a device's
    // identifier, and the message goes to the log.
    const char* primary = result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    PgError error(state != nullptr ? state : "", ErrorText(primary != nullptr ? primary : PQerrorMessage(conn)));
    PQclear(result);
    throw error;
}

pg_result* Check(pg_conn* conn, pg_result* result) {
    ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) ThrowResult(conn, result);
    return result;
}

}  // namespace

bool IsPostgresUrl(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

std::string RedactPassword(std::string_view url) {
    std::string text(url);
    // scheme://user:PASSWORD@host: the user part ends at the last "@" before the path.
    if (auto scheme = text.find("://"); scheme != std::string::npos) {
        size_t start = scheme + 3;
        size_t end = text.find_first_of("/?", start);
        size_t at = text.rfind('@', end == std::string::npos ? std::string::npos : end);
        if (at != std::string::npos && at >= start) {
            size_t colon = text.find(':', start);
            if (colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
        }
    }
    static const std::regex parameter(R"(([?&]password=)[^&]*)", std::regex::icase);
    return std::regex_replace(text, parameter, "$1***");
}

bool PgError::IsRetryable() const { return state_ == "40001" || state_ == "40P01"; }

PgResult::~PgResult() { PQclear(result_); }

int PgResult::Rows() const { return PQntuples(result_); }
int PgResult::Columns() const { return PQnfields(result_); }

int64_t PgResult::Affected() const {
    const char* text = PQcmdTuples(result_);
    return text != nullptr && *text != '\0' ? std::stoll(text) : 0;
}

int64_t PgResult::Int(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return 0;
    return std::stoll(PQgetvalue(result_, row, column));
}

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
}

PgConnection::PgConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        // libpq's own message names the host and the user, never the password.
        std::string message = ErrorText(conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory");
        PQfinish(conn_);
        conn_ = nullptr;
        throw PgError("", message);
    }
    // Notices (such as "relation already exists, skipping") are not for the server's log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::Healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

PgResult PgConnection::Query(const char* sql, const std::vector<PgParam>& params, bool binaryResult) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
        PQclear(Check(conn_, PQprepare(conn_, name.c_str(), sql, 0, nullptr)));
        it = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const PgParam& param : params) {
        values.push_back(param.value.data());
        lengths.push_back(static_cast<int>(param.value.size()));
        formats.push_back(param.binary ? 1 : 0);
    }
    // Text parameters go as NUL-terminated strings; each of ours is a whole std::string or a literal.
    std::vector<std::string> terminated;
    terminated.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].binary) continue;
        // PostgreSQL's text holds no NUL: refuse rather than let the text end early.
        if (params[i].value.find('\0') != std::string_view::npos)
            throw PgError("22021", "postgresql: text holds a NUL byte");
        values[i] = terminated.emplace_back(params[i].value).c_str();
    }
    return PgResult(Check(conn_, PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()),
                                                values.data(), lengths.data(), formats.data(), binaryResult ? 1 : 0)));
}

void PgConnection::Execute(const char* sql) { PQclear(Check(conn_, PQexec(conn_, sql))); }

}  // namespace ht::lab
