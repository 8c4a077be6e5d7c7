#pragma once

#include <functional>

#include "engine/resources/ResourceCP.h"

// Reads a description list: root "Resources", then from its first child
// named "Resource" on, that child and every following sibling element, each
// one description. Elements without "name" are skipped; found gets every
// other description in document order.
void ReadDescriptionList(const QFString& key, const std::function<void(const ResourceCP&)>& found);
