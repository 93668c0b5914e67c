/*
 * Assembles .NET generic type names: GenericName puts the string key type, and a value type if
 * given, in brackets, each qualified with the core library by QualifiedCoreName.
 */
#include "data/nrbf_common.h"

namespace kuroha::nrbf {

std::string QualifiedCoreName(std::string_view typeName) {
    std::string name(typeName);
    name += ", ";
    name += kCoreLibrary;
    return name;
}

namespace {

std::string GenericName(std::string_view baseName, std::string_view valueTypeName) {
    std::string name(baseName);
    // Each argument has brackets of its own because its qualified name contains commas.
    name += "[[" + QualifiedCoreName(kStringTypeName) + "]";
    if (!valueTypeName.empty()) {
        name += ",[" + QualifiedCoreName(valueTypeName) + "]";
    }
    name += "]";
    return name;
}

}  // namespace

std::string DictionaryTypeName(std::string_view valueTypeName) {
    return GenericName(kDictionaryBaseName, valueTypeName);
}

std::string KeyValuePairTypeName(std::string_view valueTypeName) {
    return GenericName(kKeyValuePairBaseName, valueTypeName);
}

// The empty value type leaves a single argument, as the `1 in the base name requires.
std::string ComparerTypeName() { return GenericName(kComparerBaseName, {}); }

}  // namespace kuroha::nrbf
