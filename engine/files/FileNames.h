#pragma once

#include <vector>

#include "engine/core/QFString.h"

// Helpers on file names and keys. A key is a stored file name without its
// last extension; names use '\' or '/' as separators.

bool IsDot(char c);
bool IsPathSeparator(char c);

// x.tar.gz -> x.tar; a.b\c and .x stay as they are.
QFString RemoveExtension(const QFString& name);
// x.tar.gz -> gz; "" when there is none.
QFString GetFileExtension(const QFString& name);
// Image\LevelLoader\background -> Image\LevelLoader\ ; "" without a separator.
QFString GetFolder(const QFString& name);
// ./x or .\x
bool IsDotRelative(const QFString& name);
// base + name from its third character when name is dot-relative; no
// separator is inserted.
QFString ResolveDotRelative(const QFString& base, const QFString& name);

// Every file below folder, recursively, as paths relative to it.
void ListFolder(const QFString& folder, std::vector<QFString>& list);
// Every file below folder as folder + '/' + ...; nothing when the folder does
// not exist. The folder's own name is matched without regard to case. Entries
// of one folder come in name order, those reached through links to folders
// after all others. Each real folder is listed once: under its own name where
// it lies below folder, else under the first link that leads to it.
void ListFilesRecursive(const QFString& folder, std::vector<QFString>& list);
