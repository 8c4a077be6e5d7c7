#pragma once

#include <string>

#include "engine/core/QFRef.h"

// The engine string: an immutable 8-bit text shared between copies through a
// counted representation, so passing names by value costs a counter change.
// Every operation that yields a different text builds a new representation.
// Every engine error is thrown as one of these.
class QFString
{
public:
    QFString();
    QFString(const char* text);
    QFString(const std::string& text);
    // Takes ownership of a heap string.
    explicit QFString(std::string* text);
    QFString(const QFString& other) = default;
    // A text kept to the end of the run whose representation is never
    // counted nor freed, like the empty one: copies of it may be made and
    // dropped on the window thread and the level loader thread at once.
    static QFString Lasting(const char* text);

    QFString& operator=(const QFString& other);
    QFString& operator=(const char* text);

    // Takes ownership of a heap string; nothing when it is the one held.
    void Attach(std::string* text);

    const char* c_str() const { return text->c_str(); }
    const std::string& str() const { return *text; }
    bool IsEmpty() const { return text->empty(); }
    int Length() const { return static_cast<int>(text->size()); }
    char operator[](int index) const { return (*text)[index]; }
    QFRef<std::string> GetRep() const { return rep; }

    QFString operator+(const char* other) const;
    QFString operator+(const QFString& other) const;
    QFString operator+(const std::string& other) const;
    QFString operator+(char other) const;
    QFString operator+(int value) const;            // "%d"
    QFString operator+(float value) const;          // "%f"
    QFString operator+(double value) const;         // "%lf"
    QFString operator+(bool value) const;           // "1" or "0"
    QFString operator+(long value) const;           // decimal
    QFString operator+(unsigned int value) const;   // decimal
    QFString operator+(unsigned long value) const;  // decimal
    QFString operator+(long long value) const;      // decimal

    bool operator==(const QFString& other) const { return *text == *other.text; }
    bool operator!=(const QFString& other) const { return *text != *other.text; }
    bool operator==(const char* other) const { return text->compare(other) == 0; }
    bool operator!=(const char* other) const { return text->compare(other) != 0; }
    bool operator<(const QFString& other) const { return *text < *other.text; }

private:
    template <class V>
    QFString Streamed(const V& value) const;

    // Always the pointer held by rep: saves one indirection per access.
    const std::string* text;
    QFRef<std::string> rep;
};

QFString operator+(const char* left, const QFString& right);
QFString operator+(const std::string& left, const QFString& right);
