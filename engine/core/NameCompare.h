#pragma once

#include <string>

#include "engine/core/QFString.h"

// Lowers one 8-bit character: ASCII capitals and the capitals of code page
// 1251 (0xC0-0xDF); every other byte is returned unchanged.
char LowerName(char c);

// Name order of the registries: case-insensitive (ASCII and code page 1251),
// '/' equal to '\', a prefix sorts first. Below, at or above zero.
int CompareNames(const QFString& a, const QFString& b);
int CompareNames(const char* a, const char* b);

// The ordering of every name-keyed registry and map; a zero-terminated text
// is looked up without being made a QFString.
struct NameLess
{
    using is_transparent = void;
    bool operator()(const QFString& a, const QFString& b) const { return CompareNames(a, b) < 0; }
    bool operator()(const QFString& a, const char* b) const { return CompareNames(a.c_str(), b) < 0; }
    bool operator()(const char* a, const QFString& b) const { return CompareNames(a, b.c_str()) < 0; }
    bool operator()(const char* a, const char* b) const { return CompareNames(a, b) < 0; }
};

// The run-time library's case-insensitive comparison of two texts.
int CompareNoCase(const QFString& a, const QFString& b);

// Code page used to widen 8-bit text for the GUI; 0 selects the system's
// default page (1251 here, the page of the program's own texts).
void SetCodePage(int codePage);
int GetCodePage();
void ToWide(const QFString& text, std::wstring& wide);

// Key of the plural form of a count: "1", "234" or "567890".
QFString PluralSuffix(int n);

// -1.0 when x < 0, otherwise +1.0 (also for -0.0).
float Sign(float x);
