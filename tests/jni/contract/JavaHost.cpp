// A reader of Java declarations, enough for a host's class: comments and literals dropped, the class body
// split into members at its own brace depth, each static method's parameter and return types turned into
// a JNI descriptor.
#include "tests/jni/contract/JavaHost.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/jni/HostContract.h"

namespace contract {

namespace {

using Tokens = std::vector<std::string>;

// The cast is needed because isalnum is undefined for negative char values, which bytes outside
// ASCII can be. Digits count as well, so a number also becomes a name token.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Looking at the first character is enough: tokenize builds a token either wholly from name
// characters or wholly from punctuation, and a literal's token starts with a quote.
bool isName(const std::string& token) {
    return !token.empty() && isNameChar(token[0]);
}

// The source as names and single punctuation characters ("..." one token); comments dropped, each string or
// character literal one "\"\"" token.
Tokens tokenize(std::string_view s) {
    Tokens tokens;
    size_t i = 0;
    // Starts on the opening quote and leaves i just past the closing one. A backslash skips the
    // character after it, so an escaped quote does not end the literal. In an unclosed literal i
    // may pass the end, which the loops' bounds checks allow for.
    auto skipQuoted = [&](char quote) {
        for (++i; i < s.size() && s[i] != quote; ++i) {
            if (s[i] == '\\') ++i;
        }
        ++i;
    };
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            // Without a final newline find gives npos, which min cuts down to the end of the
            // source.
            i = std::min(s.size(), s.find('\n', i));
        } else if (s.compare(i, 2, "/*") == 0) {
            i = std::min(s.size(), s.find("*/", i + 2) + 2);
        } else if (s.compare(i, 3, "\"\"\"") == 0) {
            i = std::min(s.size(), s.find("\"\"\"", i + 3) + 3);
            // The placeholder keeps the literal's place among the tokens while hiding its text, so
            // a brace inside a string cannot upset the depth counts. Text blocks are tested before
            // single quotes, since three quotes would otherwise read as an empty string and the
            // start of another.
            tokens.emplace_back("\"\"");
        } else if (c == '"' || c == '\'') {
            skipQuoted(c);
            tokens.emplace_back("\"\"");
        } else if (s.compare(i, 3, "...") == 0) {
            tokens.emplace_back("...");
            i += 3;
        } else if (isNameChar(c)) {
            size_t start = i;
            while (i < s.size() && isNameChar(s[i])) ++i;
            tokens.emplace_back(s.substr(start, i - start));
        } else {
            // Punctuation goes in one character at a time, so the ">>" that ends "List<Map<String,
            // Integer>>" becomes two ">" tokens and nested generics balance in pastClosing.
            tokens.emplace_back(1, c);
            ++i;
        }
    }
    return tokens;
}

// The index just past the bracket that closes the one at `open`.
size_t pastClosing(const Tokens& tokens, size_t open, const char* opening, const char* closing) {
    // The bracket at open raises the depth to 1 itself, so the count returns to 0 at its partner:
    // for "< A < B > > x" with open 0 the result is 6, the index of "x". Brackets left unclosed
    // give the token count, so callers can go on comparing against the size.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i] == opening) ++depth;
        if (tokens[i] == closing && --depth == 0) return i + 1;
    }
    return tokens.size();
}

// The dotted name starting at `i` ("a.b.C"), with `i` moved past it.
std::string dottedName(const Tokens& tokens, size_t& i) {
    std::string name;
    if (i >= tokens.size() || !isName(tokens[i])) return name;
    name = tokens[i++];
    // A dot is taken only with a name after it, so "java.util.*" yields "java.util" and leaves i
    // on the last dot; findClass relies on that to tell the two kinds of import apart.
    while (i + 1 < tokens.size() && tokens[i] == "." && isName(tokens[i + 1])) {
        name += "." + tokens[i + 1];
        i += 2;
    }
    return name;
}

// Reads one class in two steps: findClass must come first, since it fills the package and imports
// that staticMethods needs, through className, to write full type names. The reader keeps
// references to the tokens and the package's class names, so both must outlive it.
class ClassReader {
public:
    ClassReader(const Tokens& tokens, const std::vector<std::string>& packageClasses)
        : _tokens(tokens), _packageClasses(packageClasses) {}

    // The index of the brace that opens the body of top-level class `name`; the package and the
    // single-type imports read on the way.
    std::optional<size_t> findClass(std::string_view name) {
        int depth = 0;
        for (size_t i = 0; i < _tokens.size(); ++i) {
            const std::string& t = _tokens[i];
            if (t == "{") ++depth;
            if (t == "}") --depth;
            // Only tokens outside all braces count, so a nested class that happens to have the
            // wanted name is passed over.
            if (depth != 0) continue;
            if (t == "package") {
                size_t at = i + 1;
                _package = dottedName(_tokens, at);
                std::replace(_package.begin(), _package.end(), '.', '/');
            } else if (t == "import" && i + 1 < _tokens.size() && _tokens[i + 1] != "static") {
                size_t at = i + 1;
                std::string imported = dottedName(_tokens, at);
                // A wildcard import stops before its star, not at a semicolon, and is not
                // recorded, as it names no single class.
                if (at < _tokens.size() && _tokens[at] == ";") {
                    // "java.util.Map" is stored under "Map". Without a dot, rfind gives npos, and
                    // adding 1 wraps to 0, which keeps the whole name.
                    _imports[imported.substr(imported.rfind('.') + 1)] = imported;
                }
            } else if ((t == "class" || t == "interface" || t == "enum" || t == "record") &&
                       i + 1 < _tokens.size() && _tokens[i + 1] == name) {
                // Skips whatever stands between the name and the body, such as type parameters or
                // extends and implements clauses.
                for (size_t at = i + 2; at < _tokens.size(); ++at) {
                    if (_tokens[at] == "{") return at;
                }
            }
        }
        return std::nullopt;
    }

    const std::string& package() const { return _package; }

    // The static methods among the members of the body opening at `open`.
    std::vector<JavaMethod> staticMethods(size_t open) const {
        std::vector<JavaMethod> methods;
        Tokens header;
        size_t i = open + 1;
        // Inner braces are jumped over whole by pastClosing, so a "}" met here is the one that
        // closes the class body.
        while (i < _tokens.size() && _tokens[i] != "}") {
            const std::string& t = _tokens[i];
            // Annotations are left out of the header, since their arguments may hold braces and
            // parentheses that would be taken for a body or a parameter list. "@interface"
            // declares a nested type and stays in.
            if (t == "@" && i + 1 < _tokens.size() && _tokens[i + 1] != "interface") {
                i = pastAnnotation(i);
            } else if (t == ";") {
                // Fields, abstract methods and native methods end here, having no body; readMember
                // drops those that are not static methods.
                readMember(header, methods);
                header.clear();
                ++i;
            } else if (t == "{") {
                // Braces after an '=' belong to a field's initializer; any other opens a member's body.
                bool initializer = std::find(header.begin(), header.end(), "=") != header.end();
                i = pastClosing(_tokens, i, "{", "}");
                // After an initializer the header is kept until the semicolon, so that its "="
                // still marks the member as a field when readMember sees it.
                if (!initializer) {
                    readMember(header, methods);
                    header.clear();
                }
            } else {
                header.push_back(t);
                ++i;
            }
        }
        return methods;
    }

private:
    size_t pastAnnotation(size_t at) const {
        ++at;
        dottedName(_tokens, at);
        if (at < _tokens.size() && _tokens[at] == "(") at = pastClosing(_tokens, at, "(", ")");
        return at;
    }

    // A static method's header: modifiers, type parameters, return type, name, parameters, throws.
    void readMember(const Tokens& header, std::vector<JavaMethod>& methods) const {
        static const std::set<std::string> modifiers = {"public",  "protected", "private",      "static",
                                                        "final",   "abstract",  "synchronized", "native",
                                                        "default", "strictfp"};
        static const std::set<std::string> typeKeywords = {"class", "interface", "enum", "record"};
        // The first parenthesis splits the header: the token before it is the method's name, and
        // everything earlier is modifiers, type parameters and return type.
        auto open = std::find(header.begin(), header.end(), "(");
        // Plain fields, nested classes without parentheses and static initializer blocks, whose
        // header is just "static", leave here.
        if (open == header.end() || open == header.begin()) return;
        // A field such as "R = new Runnable()" has a parenthesis too, so the "=" is what rules it
        // out.
        if (std::find(header.begin(), header.end(), "=") != header.end()) return;
        // A nested type's header, but not a method named like the keyword ("record").
        if (std::find_if(header.begin(), open - 1,
                         [&](const std::string& t) { return typeKeywords.count(t); }) != open - 1)
            return;
        bool isStatic = false;
        auto type = header.begin();
        // Modifiers may come in any order. The walk stops before the name at the latest and leaves
        // type on the return type or on the "<" of type parameters.
        for (; type != open - 1 && modifiers.count(*type); ++type) isStatic = isStatic || *type == "static";
        if (type != open - 1 && *type == "<") {
            // For "static <T> void overload(int i)" this moves type from "<" to "void".
            type = header.begin() + pastClosing(header, type - header.begin(), "<", ">");
        }
        // A constructor has nothing between modifiers and name, so type has reached the name
        // itself.
        if (!isStatic || type >= open - 1 || !isName(*(open - 1)))
            return;  // a constructor or instance method

        // pastClosing gives the index after the matching parenthesis; one less is the parenthesis
        // itself, which keeps a throws clause out of the parameters.
        size_t close = pastClosing(header, open - header.begin(), "(", ")") - 1;
        std::string descriptor = "(";
        Tokens parameter;
        int angles = 0;
        for (size_t i = (open - header.begin()) + 1; i <= close && i < header.size(); ++i) {
            const std::string& t = header[i];
            // Counts open angle brackets so that the comma in "Map<String, Integer> m" does not
            // split one parameter into two.
            angles += t == "<" ? 1 : t == ">" ? -1 : 0;
            // The closing parenthesis ends the last parameter, which no comma follows. For "()"
            // the collected parameter is empty and adds nothing.
            if ((t == "," && angles == 0) || i == close) {
                if (!parameter.empty()) descriptor += parameterDescriptor(parameter);
                parameter.clear();
            } else {
                parameter.push_back(t);
            }
        }
        descriptor += ")" + typeDescriptor(Tokens(type, open - 1), 0);
        // Overloads each get an entry of their own, which contractFindings relies on when it looks
        // for one that matches.
        methods.push_back({*(open - 1), descriptor});
    }

    // "final Type name", "Type... name" or "Type name[]".
    std::string parameterDescriptor(Tokens parameter) const {
        int dims = 0;
        // Brackets after the name belong to the type: "Object o[]" loses its last two tokens and
        // counts one dimension, leaving "Object o".
        while (parameter.size() > 2 && parameter.back() == "]") {
            parameter.resize(parameter.size() - 2);
            ++dims;
        }
        // With trailing brackets gone the last token is the parameter's name, which a descriptor
        // does not carry.
        parameter.pop_back();
        if (!parameter.empty() && parameter.front() == "final") parameter.erase(parameter.begin());
        return typeDescriptor(parameter, dims);
    }

    // A type as written (generic arguments erased, "[]" and "..." adding dimensions) as a JNI descriptor.
    std::string typeDescriptor(const Tokens& type, int dims) const {
        static const std::map<std::string, std::string> primitives = {
            {"void", "V"}, {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},  {"short", "S"},
            {"int", "I"},  {"long", "J"},    {"float", "F"}, {"double", "D"}};
        std::vector<std::string> segments;
        for (size_t i = 0; i < type.size(); ++i) {
            if (type[i] == "<") {
                // Steps back by one because the loop's own increment follows; a nested name after
                // the arguments is still read.
                i = pastClosing(type, i, "<", ">") - 1;
            } else if (type[i] == "[" || type[i] == "...") {
                ++dims;
            } else if (isName(type[i])) {
                segments.push_back(type[i]);
            }
        }
        std::string descriptor(dims, '[');
        // Only a lone segment can be a primitive. "int[]" has one dimension and gives "[I"; a
        // class is wrapped as "L...;" instead.
        if (segments.size() == 1 && primitives.count(segments[0]))
            return descriptor + primitives.at(segments[0]);
        return descriptor + "L" + className(segments) + ";";
    }

    // A class named as in the source, as JNI names it: qualified names as they are (nested classes after
    // '$'), a simple name by import, then the package, then java.lang.
    std::string className(const std::vector<std::string>& segments) const {
        if (segments.empty()) return "";
        std::string name;
        size_t i = 0;
        // Case decides here: leading lower-case segments are taken as packages and the first other
        // one as the top-level class, so "java.io.File" becomes "java/io/File".
        if (std::islower(static_cast<unsigned char>(segments[0][0]))) {
            for (; i < segments.size() && std::islower(static_cast<unsigned char>(segments[i][0])); ++i) {
                name += segments[i] + "/";
            }
            if (i < segments.size()) name += segments[i++];
        } else {
            const std::string& simple = segments[i++];
            // The order matters: a single-type import takes precedence over a class of the same
            // package, and java.lang is used only when neither knows the name.
            auto imported = _imports.find(simple);
            if (imported != _imports.end()) {
                name = imported->second;
                std::replace(name.begin(), name.end(), '.', '/');
            } else if (std::find(_packageClasses.begin(), _packageClasses.end(), simple) !=
                       _packageClasses.end()) {
                name = _package.empty() ? simple : _package + "/" + simple;
            } else {
                name = "java/lang/" + simple;
            }
        }
        // Whatever is left is nested: "Map.Entry" with java.util.Map imported becomes
        // "java/util/Map$Entry".
        for (; i < segments.size(); ++i) name += "$" + segments[i];
        return name;
    }

    const Tokens& _tokens;
    const std::vector<std::string>& _packageClasses;
    // Holds the package with slashes, and stays empty for a source that declares none.
    std::string _package;
    // Maps a simple name to its dotted full name; className swaps the dots for slashes on use.
    std::map<std::string, std::string> _imports;
};

// A file that cannot be opened reads as empty text, in which findClass then finds no class.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The contract's classes, each once, in the table's order.
std::vector<std::string> contractClasses() {
    std::vector<std::string> classes;
    for (const engine::HostMethod& row : engine::kHostMethods) {
        if (std::find(classes.begin(), classes.end(), row.javaClass) == classes.end()) {
            classes.emplace_back(row.javaClass);
        }
    }
    return classes;
}

}  // namespace

std::optional<JavaClass> readJavaClass(std::string_view source, std::string_view className,
                                       const std::vector<std::string>& packageClasses) {
    Tokens tokens = tokenize(source);
    ClassReader reader(tokens, packageClasses);
    // This call also collects the package and imports, so it must run before staticMethods below.
    std::optional<size_t> body = reader.findClass(className);
    if (!body) return std::nullopt;
    return JavaClass{reader.package(), reader.staticMethods(*body)};
}

std::vector<std::string> contractFindings(const std::filesystem::path& root, std::string_view javaClass) {
    size_t slash = javaClass.rfind('/');
    std::string simple(javaClass.substr(slash + 1));
    std::string package(javaClass.substr(0, slash));
    // The class name's slashes double as directories below root, following Java's source layout.
    std::filesystem::path file = root / (std::string(javaClass) + ".java");

    std::optional<JavaClass> found;
    if (std::filesystem::is_regular_file(file)) {
        std::vector<std::string> packageClasses;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            // File names stand in for the classes of the same package, which Java code may use
            // without an import.
            if (entry.path().extension() == ".java") packageClasses.push_back(entry.path().stem().string());
        }
        found = readJavaClass(readText(file), simple, packageClasses);
    }
    // A class declared in another package than its directory says counts as absent, since JNI
    // looks it up by its full name. This is then the class's only finding; its methods are not
    // listed one by one.
    if (!found || found->package != package) return {simple + ": no class"};

    std::vector<std::string> findings;
    for (const engine::HostMethod& row : engine::kHostMethods) {
        if (javaClass != row.javaClass) continue;
        std::string declared;
        bool matches = false;
        for (const JavaMethod& method : found->staticMethods) {
            if (method.name != row.name) continue;
            // Gathers all overloads of the name, so a mismatch can show each one found, as in
            // "declared (I)V, (J)V".
            declared += (declared.empty() ? "" : ", ") + method.descriptor;
            // One overload with the exact signature is enough; others beside it do no harm.
            matches = matches || method.descriptor == row.signature;
        }
        std::string what = simple + "." + row.name + row.signature;
        // An instance method of the right name ends up here too, because only static ones were
        // collected.
        if (declared.empty()) {
            findings.push_back(what + ": missing");
        } else if (!matches) {
            findings.push_back(what + ": declared " + declared);
        }
    }
    return findings;
}

std::vector<std::string> contractFindings(const std::filesystem::path& root) {
    std::vector<std::string> findings;
    // Findings follow the contract table's order, by class and then by method, and the tests
    // compare them in that order.
    for (const std::string& javaClass : contractClasses()) {
        std::vector<std::string> found = contractFindings(root, javaClass);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    return findings;
}

std::vector<std::string> javaHostRoots(const std::filesystem::path& tree) {
    namespace fs = std::filesystem;
    // A host matches once per contract class it has, so the set keeps each root single; it also
    // sorts them, as the test's sorted list expects.
    std::set<std::string> roots;
    std::vector<std::string> classes = contractClasses();
    for (auto it = fs::recursive_directory_iterator(tree); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            // Hidden directories and CMake build trees are not entered, so copies of host sources
            // in there are not reported as further hosts.
            if (it->path().filename().string().front() == '.' || fs::exists(it->path() / "CMakeCache.txt")) {
                it.disable_recursion_pending();
            }
            continue;
        }
        // A path relative to the tree and written with forward slashes compares the same on every
        // platform.
        std::string path = it->path().lexically_relative(tree).generic_string();
        for (const std::string& javaClass : classes) {
            // The leading slash makes the match start at a whole directory name, so "xcom/icicle"
            // does not pass for "com/icicle".
            std::string suffix = "/" + javaClass + ".java";
            if (path.size() > suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                // Cutting off the suffix leaves the root:
                // "fuzz/host/com/icicle/hopper/HopperActivity.java" gives "fuzz/host".
                roots.insert(path.substr(0, path.size() - suffix.size()));
            }
        }
    }
    return {roots.begin(), roots.end()};
}

}  // namespace contract
