// Reads JSON text into records: simdjson checks and reads the text, then its values go, in text order, to the
// record (or list) being filled. Used by JsonCodec::Read; the reading rules are JsonCodec's.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ht::jsonread {

/// Receives the members of one object, or the elements of one array (their name is then "").
struct Sink {
    virtual ~Sink() = default;
    virtual void String(std::string_view name, std::string& value) = 0;
    virtual void Integer(std::string_view name, int64_t value) = 0;
    virtual void Bool(std::string_view name, bool value) = 0;
    /// A member or element that is an object or an array: the sink for it, or null to skip it.
    virtual std::unique_ptr<Sink> Object(std::string_view name) = 0;
    virtual std::unique_ptr<Sink> Array(std::string_view name) = 0;
};

/// Reads `text`, feeding the top-level object to `root`. `topLevel` gets the JSON type of the top-level value
/// ("object", "array", "null", ...). False on bad JSON, with what is wrong and at which byte (JsonDiagnosis);
/// the sinks then have received nothing.
bool Parse(std::string_view text, Sink& root, std::string& topLevel, std::string& error);

template <typename T>
class RecordSink;

template <typename T>
class ListSink : public Sink {
public:
    explicit ListSink(std::vector<T>& list) : list_(list) {}
    void String(std::string_view, std::string&) override {}
    void Integer(std::string_view, int64_t) override {}
    void Bool(std::string_view, bool) override {}
    // Elements that are not objects cannot be a record: they are skipped.
    std::unique_ptr<Sink> Object(std::string_view) override { return std::make_unique<RecordSink<T>>(list_.emplace_back()); }
    std::unique_ptr<Sink> Array(std::string_view) override { return nullptr; }

private:
    std::vector<T>& list_;
};

template <typename T>
class SharedListSink : public Sink {
public:
    explicit SharedListSink(std::vector<std::shared_ptr<T>>& list) : list_(list) {}
    void String(std::string_view, std::string&) override {}
    void Integer(std::string_view, int64_t) override {}
    void Bool(std::string_view, bool) override {}
    std::unique_ptr<Sink> Object(std::string_view) override {
        return std::make_unique<RecordSink<T>>(*list_.emplace_back(std::make_shared<T>()));
    }
    std::unique_ptr<Sink> Array(std::string_view) override { return nullptr; }

private:
    std::vector<std::shared_ptr<T>>& list_;
};

// Field assignments by JSON type; a field of another type keeps its value.
inline void AssignString(std::optional<std::string>& field, std::string& value) { field = std::move(value); }
template <typename F>
void AssignString(F&, std::string&) {}

inline void AssignInteger(int32_t& field, int64_t value) {
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        field = static_cast<int32_t>(value);
}
template <typename F>
void AssignInteger(F&, int64_t) {}

inline void AssignBool(bool& field, bool value) { field = value; }
template <typename F>
void AssignBool(F&, bool) {}

template <typename F>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

template <typename F>
constexpr bool IsPlain = std::is_same_v<F, std::optional<std::string>> || std::is_same_v<F, int32_t> ||
                         std::is_same_v<F, bool>;

// An object in place of a list reads as an empty list; an object for a record fills it.
template <typename F>
std::unique_ptr<Sink> ObjectFor(F& field) {
    if constexpr (IsList<F>::value) {
        field.clear();
        return nullptr;
    } else if constexpr (IsPlain<F>) {
        return nullptr;
    } else {
        return std::make_unique<RecordSink<F>>(field);
    }
}

template <typename F>
std::unique_ptr<Sink> ArrayFor(F& field) {
    if constexpr (IsList<F>::value) {
        field.clear();
        using Element = typename F::value_type;
        if constexpr (requires(Element e) { e.get(); *e; }) {
            return std::make_unique<SharedListSink<typename Element::element_type>>(field);
        } else {
            return std::make_unique<ListSink<Element>>(field);
        }
    } else {
        return nullptr;
    }
}

template <typename T>
class RecordSink : public Sink {
public:
    explicit RecordSink(T& record) : record_(record) {}

    void String(std::string_view name, std::string& value) override {
        Find(name, [&](auto& field) { AssignString(field, value); });
    }
    void Integer(std::string_view name, int64_t value) override {
        Find(name, [&](auto& field) { AssignInteger(field, value); });
    }
    void Bool(std::string_view name, bool value) override {
        Find(name, [&](auto& field) { AssignBool(field, value); });
    }
    std::unique_ptr<Sink> Object(std::string_view name) override {
        std::unique_ptr<Sink> sink;
        Find(name, [&](auto& field) { sink = ObjectFor(field); });
        return sink;
    }
    std::unique_ptr<Sink> Array(std::string_view name) override {
        std::unique_ptr<Sink> sink;
        Find(name, [&](auto& field) { sink = ArrayFor(field); });
        return sink;
    }

private:
    template <typename Action>
    struct Finder {
        std::string_view name;
        Action& action;
        bool found = false;
        template <typename F>
        void operator()(const char* fieldName, F& field) {
            if (!found && name == fieldName) {
                found = true;
                action(field);
            }
        }
    };
    template <typename Action>
    void Find(std::string_view name, Action action) {
        Finder<Action> finder{name, action};
        record_.Fields(finder);
    }

    T& record_;
};

}  // namespace ht::jsonread
