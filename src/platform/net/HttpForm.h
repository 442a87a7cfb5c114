// The fields of a POST form, in the order added: text fields, and file parts that make it a multipart form.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ht {

class HttpForm {
public:
    struct Part {
        std::string name;
        std::string value;        // UTF-8 text, or the file's bytes
        bool isFile = false;
        std::string fileName;     // file parts only
        std::string contentType;  // file parts only
    };

    void AddField(std::string name, std::string value) {
        parts_.push_back({std::move(name), std::move(value), false, {}, {}});
    }
    void AddFile(std::string name, std::string fileName, std::string contentType, std::string bytes) {
        parts_.push_back({std::move(name), std::move(bytes), true, std::move(fileName), std::move(contentType)});
    }

    /// With a file part the form goes as "multipart/form-data", otherwise url-encoded.
    bool HasFile() const {
        for (const Part& p : parts_)
            if (p.isFile) return true;
        return false;
    }
    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};

}  // namespace ht
