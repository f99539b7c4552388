// JsonByteCount: the size of Qt's compact JSON text, counted without writing it (internal).
#pragma once

#include <cstdint>
#include <string>

namespace torvo {
namespace datamodel {

// The bytes QJsonDocument::toJson(QJsonDocument::Compact) writes for each
// kind of value, counted from the value itself: no QJsonValue, QJsonObject or
// text is made. Objects and arrays add their brackets and separators member
// by member. It has the shape of a JSON tree (Value, Object, Array, Set,
// Append), so that code that builds a document can count it instead.
class JsonByteCount {
public:
    using Value = std::uint64_t;

    // An object's members: "{", "}", the "," between them, each key with its
    // quotes and ":", each value.
    class Object {
    public:
        void Insert(Value key, Value value) { m_bytes += (m_count++ > 0 ? 1 : 0) + key + 1 + value; }
        operator Value() const { return m_bytes + 2; }

    private:
        Value m_bytes = 0;
        std::uint64_t m_count = 0;
    };

    // An array's elements: "[", "]", the "," between them, each element.
    class Array {
    public:
        void Append(Value value) { m_bytes += (m_count++ > 0 ? 1 : 0) + value; }
        operator Value() const { return m_bytes + 2; }

    private:
        Value m_bytes = 0;
        std::uint64_t m_count = 0;
    };

    // A string with its quotes, from the UTF-8 text a QString is made of the
    // way JsonText makes it: what Qt escapes (control characters, '"', '\\')
    // counted escaped, other characters as their UTF-8 bytes, and text that
    // is not valid UTF-8 as Qt converts and writes it.
    static Value Text(const std::string& utf8);
    // ASCII text that needs no escape, with its quotes.
    static Value Word(const char* ascii);
    // A number as the running Qt writes a QJsonValue made of the double:
    // null for nan and infinities, whole numbers by their digits where Qt
    // holds or writes them as integers, others in Qt's shortest form.
    static Value Number(double value);
    static Value Integer(std::int64_t value);
    static Value Bool(bool value) { return value ? 4 : 5; }
    static Value Null() { return 4; }

    static void Set(Object& object, const char* key, Value value) { object.Insert(Word(key), value); }
    static void Set(Object& object, const std::string& key, Value value) { object.Insert(Text(key), value); }
    static void Append(Array& array, Value value) { array.Append(value); }
};

} // namespace datamodel
} // namespace torvo
