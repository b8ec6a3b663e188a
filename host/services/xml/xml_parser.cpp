// host/services/xml/xml_parser.cpp: turns expat's events into the component's callbacks, within limits.
#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host/services/xml/xml_service.h"
#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

/// Parts the URI, the local name and the prefix in the names that expat gives. No XML text can hold it.
constexpr char kSeparator = '\x01';
/// Each name repeats its URI, and each prefix is searched among those in scope: a file must not multiply either.
constexpr size_t kMaxUriLength = 512;
constexpr size_t kMaxDeclarationsInScope = 512;
constexpr size_t kMinPieceSize = 64 * 1024;
constexpr size_t kMaxPieces = 32;

STNomXML splitName(std::string_view name) {
    const size_t first = name.find(kSeparator);
    if (first == std::string_view::npos) return {.local = name};
    const size_t second = name.find(kSeparator, first + 1);
    if (second == std::string_view::npos) return {.local = name.substr(first + 1), .uri = name.substr(0, first)};
    return {name.substr(first + 1, second - first - 1), name.substr(second + 1), name.substr(0, first)};
}

class Parser {
public:
    explicit Parser(IRappelsXML& callbacks) : callbacks_(callbacks) {
        XML_Parser expat = expat_.get();
        if (!expat) throw std::bad_alloc();
        XML_SetUserData(expat, this);
        XML_SetReturnNSTriplet(expat, XML_TRUE);
        XML_SetElementHandler(expat, handler<&Parser::startElement>, handler<&Parser::endElement>);
        XML_SetNamespaceDeclHandler(expat, handler<&Parser::startNamespace>, handler<&Parser::endNamespace>);
        XML_SetCharacterDataHandler(expat, handler<&Parser::characters>);
        XML_SetStartDoctypeDeclHandler(expat, handler<&Parser::doctype>);
    }

    /// Throws what a callback threw, and a shortage of expat's.
    bool parse(std::string_view bytes) {
        if (!callbacks_.bDebutDocument()) return false;
        if (feed(bytes)) {
            callbacks_.FinDocument();
            return true;
        }
        if (exception_) std::rethrow_exception(exception_);
        // Expat's own memory that ran short is no fault of the text either.
        if (!refusal_ && XML_GetErrorCode(expat_.get()) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        const std::string reason = refusal_ ? refusal_ : XML_ErrorString(XML_GetErrorCode(expat_.get()));
        callbacks_.Erreur("line " + std::to_string(XML_GetCurrentLineNumber(expat_.get())) + ": " + reason);
        return false;
    }

private:
    /// Expat copies what it is given, hence pieces; it rescans an unfinished token at each, hence few of them.
    bool feed(std::string_view bytes) {
        const size_t pieceSize = std::clamp<size_t>(bytes.size() / kMaxPieces, kMinPieceSize, INT_MAX / 2);
        do {
            const std::string_view piece = bytes.substr(0, pieceSize);
            bytes.remove_prefix(piece.size());
            if (XML_Parse(expat_.get(), piece.data(), static_cast<int>(piece.size()), bytes.empty()) != XML_STATUS_OK)
                return false;
        } while (!bytes.empty());
        return true;
    }

    /// Keeps exceptions out of expat's frames, and drops the events that it still sends once stopped.
    template <auto Method, class... Arguments>
    static void handler(void* data, Arguments... arguments) {
        Parser& parser = *static_cast<Parser*>(data);
        if (parser.refusal_) return;
        try {
            (parser.*Method)(arguments...);
        } catch (...) {
            parser.exception_ = std::current_exception();
            parser.refuse("");
        }
    }

    void refuse(const char* reason) {
        refusal_ = reason;
        XML_StopParser(expat_.get(), XML_FALSE);
    }

    void startElement(const char* name, const char** attributes) {
        if (++depth_ > IGestionnaireXML::kProfondeurMax) return refuse("elements are nested too deeply");
        callbacks_.DebutElement(splitName(name));
        for (const auto& [prefix, uri] : pendingDeclarations_) callbacks_.DeclarationEspaceNoms(prefix, uri);
        pendingDeclarations_.clear();
        for (; *attributes; attributes += 2) callbacks_.Attribut(splitName(attributes[0]), attributes[1]);
    }

    void endElement(const char*) {
        --depth_;
        callbacks_.FinElement();
    }

    /// Expat sends these before their element.
    void startNamespace(const char* prefix, const char* uri) {
        if (uri && std::strlen(uri) > kMaxUriLength) return refuse("a namespace URI is too long");
        if (++declarationsInScope_ > kMaxDeclarationsInScope) return refuse("too many namespaces are declared");
        pendingDeclarations_.emplace_back(prefix ? prefix : "", uri ? uri : "");
    }

    void endNamespace(const char*) { --declarationsInScope_; }
    void characters(const char* text, int length) { callbacks_.Caracteres({text, static_cast<size_t>(length)}); }
    void doctype(const char*, const char*, const char*, int) { refuse("a document type declaration is not allowed"); }

    IRappelsXML& callbacks_;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> expat_{XML_ParserCreateNS(nullptr, kSeparator),
                                                                        XML_ParserFree};
    std::vector<std::pair<std::string, std::string>> pendingDeclarations_;
    size_t depth_ = 0;
    size_t declarationsInScope_ = 0;
    const char* refusal_ = nullptr;
    std::exception_ptr exception_;
};

}  // namespace

// The library calls it as it would call C: what runs out of memory, in expat or in a callback, is the call's error.
bool XmlService::bAnalyse(std::string_view bytes, IRappelsXML& callbacks, CXError& error) try {
    return Parser(callbacks).parse(bytes);
} catch (...) {
    SignaleExceptionCourante(&error);
    return false;
}

}  // namespace zo::host
