// Reads a Java host's source for what JNI would find in it: the static methods of one class with their
// JNI descriptors, and what a host's source folder breaks of the host contract.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contract {

/// A static method as JNI looks it up: its name and descriptor.
struct JavaMethod {
    std::string name;
    std::string descriptor;
};

/// What JNI finds of one class: its package (as JNI names it) and its static methods.
struct JavaClass {
    std::string package;
    std::vector<JavaMethod> staticMethods;
};

/// The top-level class `className` of `source`: its static methods in source order, nested classes and
/// instance methods left out. A simple type name is resolved as Java does: a single-type import, then a
/// class of `packageClasses` (the classes of the file's package), then java.lang. Nothing when the source
/// declares no such class.
std::optional<JavaClass> readJavaClass(std::string_view source, std::string_view className,
                                       const std::vector<std::string>& packageClasses);

/// What the host in source folder `root` breaks of the host contract for one of the host's classes (as JNI
/// names it), one line per problem: "SoundHost: no class", "SoundHost.stopEffect(I)V: missing" or
/// "SoundHost.stopEffect(I)V: declared (J)V". Empty when the class offers every method of its rows.
std::vector<std::string> contractFindings(const std::filesystem::path& root, std::string_view javaClass);

/// The same over every class of the host contract.
std::vector<std::string> contractFindings(const std::filesystem::path& root);

/// The source folders under `tree` that hold a class of the host contract (relative to `tree`, sorted);
/// hidden folders and build folders are not searched.
std::vector<std::string> javaHostRoots(const std::filesystem::path& tree);

}  // namespace contract
