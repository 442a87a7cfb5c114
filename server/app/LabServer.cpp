#include "LabServer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "lab/TimeText.h"
#include "storage/PgLabStore.h"
#include "storage/SqliteLabStore.h"

namespace ht::lab {

namespace {

namespace fs = std::filesystem;
using http::HttpRequest;
using http::HttpResponse;

HttpResponse JsonError(int code, const std::string& message) {
    nlohmann::ordered_json body{{"status", "error"}, {"message", message}};
    return HttpResponse::Json(code, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

HttpResponse MethodNotAllowed(const char* allowed) {
    HttpResponse response = JsonError(405, "Method not allowed");
    response.headers.emplace_back("Allow", allowed);
    return response;
}

bool IsRead(const HttpRequest& request) { return request.method == "GET" || request.method == "HEAD"; }

std::string FreshSalt() {
    std::random_device random;
    std::ostringstream salt;
    for (int i = 0; i < 4; ++i) salt << std::hex << random();
    return salt.str();
}

// A secret of this installation, made once: it keys the hashes that stand for device identifiers. A store
// shared by several processes holds it, so that they all show a device by the same hash.
std::string LoadDeviceSalt(LabStore& store, const fs::path& dataDir) {
    if (std::optional<std::string> shared = store.SharedSecret("device-salt", FreshSalt())) return *shared;
    fs::path path = dataDir / "device-salt";
    if (std::ifstream in(path); in) {
        std::string salt;
        std::getline(in, salt);
        if (!salt.empty()) return salt;
    }
    std::ostringstream salt;
    salt << FreshSalt();
    {
        std::ofstream out(path, std::ios::trunc);
        out << salt.str() << '\n';
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return salt.str();
}

// "/lab/" for "https://example.org/lab/", "/" for a public address at the root.
std::string PathOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return "/";
    auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

// "https://example.org" for "https://example.org/lab/".
std::string OriginOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    return url.substr(0, url.find('/', scheme + 3));
}

}  // namespace

LabServer::LabServer(LabServerConfig config, LabService::NowFunction now, std::ostream* log)
    : config_(std::move(config)), now_(std::move(now)), log_(log != nullptr ? log : &std::cerr) {
    fs::path dataDir = config_.lab.dataDir;
    fs::create_directories(dataDir);
    if (IsPostgresUrl(config_.database)) {
        store_ = std::make_unique<PgLabStore>(
            PgStoreOptions{config_.database, config_.databaseConnections, config_.lab.hideAfterReports});
    } else if (config_.database.empty()) {
        store_ = std::make_unique<SqliteLabStore>(SqliteStoreOptions{
            DatabasePath(), config_.busyTimeoutMs, config_.databaseConnections, config_.lab.hideAfterReports});
    } else {
        throw std::invalid_argument("the database must be a postgresql:// address, or none for SQLite");
    }
    pictures_ = std::make_unique<PictureStore>(
        dataDir / "images", PictureLimits{config_.lab.maxImageBytes, config_.lab.maxImagePixels,
                                          config_.lab.jpegQuality, config_.lab.decodeTimeout});
    if (!store_->KeepsPictures()) RemovePictureLeftovers();
    service_ = std::make_unique<LabService>(*store_, *pictures_, config_.lab, LoadDeviceSalt(*store_, dataDir), now_);
    pages_ = std::make_unique<LabPages>(*service_);
    if (!config_.http.errorResponse) config_.http.errorResponse = &JsonError;
    http_ = std::make_unique<http::HttpServer>(config_.http,
                                               [this](const HttpRequest& request) { return Handle(request); });
}

LabServer::~LabServer() { Stop(); }

void LabServer::Start() {
    http_->Start();
    if (config_.lab.publicUrl.empty()) service_->SetPublicUrl(http_->BaseUrl());  // the port is known now
    pathPrefix_ = PathOf(service_->Settings().publicUrl);
    // The pages show pictures from the public address and style themselves; nothing else loads or runs.
    pageSecurityPolicy_ = "default-src 'none'; img-src 'self' " + OriginOf(service_->Settings().publicUrl) +
                          "; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
    ready_.store(true, std::memory_order_release);
}

void LabServer::Stop() {
    if (http_) http_->Stop();
}

std::string LabServer::DatabasePath() const { return (fs::path(config_.lab.dataDir) / "lab.sqlite").string(); }

std::string LabServer::DatabaseName() const {
    return config_.database.empty() ? DatabasePath() : RedactPassword(config_.database);
}

void LabServer::RemovePictureLeftovers() {
    std::vector<std::string> names = store_->PictureNames();
    std::unordered_set<std::string> referenced(names.begin(), names.end());
    int removed = 0;
    bool alone = pictures_->RemoveLeftovers([&](const std::string& name) { return referenced.contains(name); },
                                            &removed);
    std::lock_guard lock(logMutex_);
    if (!alone) {
        *log_ << FormatTime(Now()) << " another server uses the picture folder: left as it is\n";
    } else if (removed > 0) {
        *log_ << FormatTime(Now()) << " removed " << removed << " picture files of creations that never finished\n";
    }
}

std::string LabServer::LocalPath(const HttpRequest& request) const {
    if (pathPrefix_.size() > 1 && request.path.starts_with(pathPrefix_)) return request.path.substr(pathPrefix_.size() - 1);
    return request.path;
}

std::string LabServer::ClientAddress(const HttpRequest& request) const {
    const auto& proxies = config_.trustedProxies;
    const std::string* forwarded = request.Header("X-Forwarded-For");
    if (forwarded == nullptr || std::find(proxies.begin(), proxies.end(), request.remoteAddress) == proxies.end()) {
        return request.remoteAddress;
    }
    // The proxy appends the address it saw; what comes before it, the client may have written itself.
    std::string last = forwarded->substr(forwarded->rfind(',') == std::string::npos ? 0 : forwarded->rfind(',') + 1);
    last.erase(0, last.find_first_not_of(" \t"));
    last.erase(last.find_last_not_of(" \t") + 1);
    in6_addr binary{};
    bool valid = inet_pton(AF_INET, last.c_str(), &binary) == 1 || inet_pton(AF_INET6, last.c_str(), &binary) == 1;
    return valid ? last : request.remoteAddress;
}

HttpResponse LabServer::Handle(const HttpRequest& request) {
    if (!ready_.load(std::memory_order_acquire)) return JsonError(503, "Starting, try again");
    // A creation decodes its picture: that runs beside the threads that answer requests, so that they go on
    // answering whatever the pictures cost.
    if (request.method == "POST" && LocalPath(request) == "/api/createAnimatronic.php") {
        return HttpResponse::Later([this, &request] { return Answer(request); });
    }
    return Answer(request);
}

HttpResponse LabServer::Answer(const HttpRequest& request) {
    auto started = std::chrono::steady_clock::now();
    HttpResponse response;
    try {
        response = Route(request);
    } catch (const std::exception& error) {
        std::lock_guard lock(logMutex_);
        *log_ << FormatTime(Now()) << " error " << request.method << ' ' << request.path << ": " << error.what()
              << '\n';
        response = JsonError(500, "Server error, try again later");
    }
    // No reply of ours is to be read as anything but the type it declares.
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    if (config_.logRequests) Log(request, response.code, elapsed.count());
    return response;
}

void LabServer::Log(const HttpRequest& request, int code, double milliseconds) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(2);
    line << FormatTime(Now()) << ' ' << request.method << ' ' << request.path << ' ' << code << ' ' << milliseconds
         << "ms";
    if (const std::string* device = request.Field("deviceId"); device != nullptr && !device->empty()) {
        line << " device=" << service_->DeviceTagOf(*device);
    }
    line << '\n';
    std::lock_guard lock(logMutex_);
    *log_ << line.str() << std::flush;
}

HttpResponse LabServer::Route(const HttpRequest& request) {
    std::string path = LocalPath(request);

    if (path == "/health") {
        return IsRead(request) ? HttpResponse::Json(200, R"({"status":"ok"})") : MethodNotAllowed("GET, HEAD");
    }
    if (path.starts_with("/api/")) {
        if (request.method != "POST") return MethodNotAllowed("POST");
        return Api(path.substr(5), request);
    }
    if (path == "/animatronicInfo.php" || path == "/userInfo.php") {
        if (!IsRead(request)) return MethodNotAllowed("GET, HEAD");
        const std::string* id = request.Query("id");
        Page page = path == "/userInfo.php" ? pages_->User(id ? *id : "") : pages_->Animatronic(id ? *id : "");
        HttpResponse response = HttpResponse::Html(page.code, std::move(page.html));
        response.headers.emplace_back("Content-Security-Policy", pageSecurityPolicy_);
        return response;
    }
    if (path.starts_with("/images/")) {
        if (!IsRead(request)) return MethodNotAllowed("GET, HEAD");
        return Picture(path.substr(8));
    }
    return JsonError(404, "Not found");
}

HttpResponse LabServer::Api(const std::string& endpoint, const HttpRequest& request) {
    auto field = [&](std::string_view name) -> std::string_view {
        const std::string* value = request.Field(name);
        return value != nullptr ? std::string_view(*value) : std::string_view();
    };
    LabService& lab = *service_;
    std::string body;
    if (endpoint == "createUser.php") {
        body = lab.CreateUser(field("username"), field("deviceId"));
    } else if (endpoint == "checkUser.php") {
        body = lab.CheckUser(field("deviceId"));
    } else if (endpoint == "userInfo.php") {
        body = lab.UserInfo(field("userId"));
    } else if (endpoint == "createAnimatronic.php") {
        const http::HttpFile* file = request.File("file");
        body = lab.CreateAnimatronic({field("animatronicName"), field("animatronicDescription"), field("language"),
                                      field("deviceId"), file != nullptr ? &file->data : nullptr,
                                      file != nullptr ? std::string_view(file->contentType) : std::string_view(),
                                      ClientAddress(request)});
    } else if (endpoint == "animatronicData.php") {
        body = lab.AnimatronicData(field("animatronicId"));
    } else if (endpoint == "animatronicsList.php") {
        body = lab.AnimatronicsList(field("filter"), field("value"), field("sort"));
    } else if (endpoint == "checkLike.php") {
        body = lab.CheckLike(field("deviceId"), field("animatronicId"));
    } else if (endpoint == "like.php") {
        body = lab.Like(field("deviceId"), field("animatronicId"));
    } else if (endpoint == "report.php") {
        body = lab.Report(field("deviceId"), field("animatronicId"), field("reason"));
    } else if (endpoint == "getLastAnimatronicsList.php") {
        // The list of everything is the same text for every client until the next write.
        HttpResponse response = HttpResponse::Json(200, {});
        response.sharedBody = lab.IncrementalList(field("lastUpdatedTime"));
        return response;
    } else {
        return JsonError(404, "Unknown endpoint");
    }
    return HttpResponse::Json(200, std::move(body));
}

HttpResponse LabServer::Picture(const std::string& fileName) const {
    if (!PictureStore::IsStoredName(fileName) || service_->IsPictureHidden(fileName)) return JsonError(404, "Not found");
    HttpResponse response;
    response.contentType = PictureStore::ContentType(fileName);
    if (store_->KeepsPictures()) {
        // A store several processes share holds the bytes itself.
        std::optional<std::string> bytes = store_->ReadPicture(fileName);
        if (!bytes) return JsonError(404, "Not found");
        response.body = std::move(*bytes);
    } else {
        std::optional<fs::path> path = pictures_->PathOf(fileName);
        std::shared_ptr<const http::HttpFileBody> file = path ? http::HttpFileBody::Open(path->string()) : nullptr;
        if (!file) return JsonError(404, "Not found");
        response.file = std::move(file);  // sent from the file by the kernel
    }
    // A stored name is never reused for other bytes.
    response.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
    // Opened on its own, a picture is a picture and nothing more.
    response.headers.emplace_back("Content-Security-Policy", "default-src 'none'; sandbox");
    return response;
}

}  // namespace ht::lab
