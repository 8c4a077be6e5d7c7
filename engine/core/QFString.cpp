/*
 * Each operator+ copies both sides into a new heap string and hands it to the pointer constructor,
 * which wraps it in a counted reference. Assignment and Attach replace only this object's
 * reference, so other holders of the old text keep it unchanged. Wherever rep changes, text has to
 * be set again, since it caches the pointer rep holds.
 */
#include "engine/core/QFString.h"

#include <cstdio>
#include <sstream>

namespace {

// The one representation shared by every default string. It is pinned, so
// the window thread and the level loader thread may copy and drop empty
// strings at the same time.
const QFRef<std::string>& EmptyRep()
{
    // Built on first use, so strings made by other static initialisers already find it; the pinned
    // block stays allocated when this reference is destroyed at exit.
    static const QFRef<std::string> rep = QFRef<std::string>::Pinned(new std::string());
    return rep;
}

template <class V>
QFString Printed(const std::string& left, const char* format, V value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return QFString(new std::string(left + buffer));
}

}  // namespace

// text is declared before rep and so initialised first: it has to come from EmptyRep(), not from
// rep.
QFString::QFString() : text(EmptyRep().Get()), rep(EmptyRep()) {}

QFString QFString::Lasting(const char* source)
{
    QFString lasting;
    lasting.rep = QFRef<std::string>::Pinned(new std::string(source ? source : ""));
    lasting.text = lasting.rep.Get();
    return lasting;
}

QFString::QFString(const char* source)
    : QFString(new std::string(source ? source : ""))
{
}

QFString::QFString(const std::string& source) : QFString(new std::string(source)) {}

QFString::QFString(std::string* source) : text(source), rep(source)
{
    // A null source leaves rep empty; assigning a default string swaps in the shared empty text,
    // so text does not stay null.
    if (!source)
        *this = QFString();
}

QFString& QFString::operator=(const QFString& other)
{
    rep = other.rep;
    text = rep.Get();
    return *this;
}

QFString& QFString::operator=(const char* source)
{
    // The new text is copied before the old one is released, so source may point into this very
    // string.
    return *this = QFString(source);
}

void QFString::Attach(std::string* source)
{
    if (!source || source == text)
        return;
    rep = source;
    text = source;
}

QFString QFString::operator+(const char* other) const
{
    return QFString(new std::string(*text + (other ? other : "")));
}

QFString QFString::operator+(const QFString& other) const
{
    return QFString(new std::string(*text + *other.text));
}

QFString QFString::operator+(const std::string& other) const
{
    return QFString(new std::string(*text + other));
}

QFString QFString::operator+(char other) const
{
    return QFString(new std::string(*text + other));
}

QFString QFString::operator+(int value) const { return Printed(*text, "%d", value); }
QFString QFString::operator+(float value) const { return Printed(*text, "%f", static_cast<double>(value)); }
QFString QFString::operator+(double value) const { return Printed(*text, "%lf", value); }

template <class V>
QFString QFString::Streamed(const V& value) const
{
    std::ostringstream stream;
    stream << value;
    return QFString(new std::string(*text + stream.str()));
}

QFString QFString::operator+(bool value) const { return Streamed(value); }
QFString QFString::operator+(long value) const { return Streamed(value); }
QFString QFString::operator+(unsigned int value) const { return Streamed(value); }
QFString QFString::operator+(unsigned long value) const { return Streamed(value); }
QFString QFString::operator+(long long value) const { return Streamed(value); }

// Lets a plain literal stand on the left, as in FileLoader's throw statements, which therefore
// throw a QFString.
QFString operator+(const char* left, const QFString& right)
{
    return QFString(new std::string(std::string(left ? left : "") + right.str()));
}

QFString operator+(const std::string& left, const QFString& right)
{
    return QFString(new std::string(left + right.str()));
}
