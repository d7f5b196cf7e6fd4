// Content was authored on a file system that ignores case: "Data\Menu.XML" must find
// data/menu.xml. Resolves each component of a path against the folders on disk.
#pragma once

#include <string>

// The path with "/" separators and every component that exists in another case spelt as on
// disk (an exact match wins; among others the first in byte order). Components that match
// nothing are kept as given, so opening the result fails as it would have.
std::string ResolveContentPath(const std::string& path);
