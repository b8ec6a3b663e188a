// abi/host_xml.h: the platform's XML component, a streaming parser and a writer.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

/// The name of an element or attribute, in UTF-8. Prefix and URI are empty when it has none.
struct STNomXML {
    std::string_view local;
    std::string_view prefixe;
    std::string_view uri;
};

/// Receives a text as it is parsed, in document order. An element's declarations, then its attributes, come after its
/// start. Texts are UTF-8 and last for the call only.
class IRappelsXML {
public:
    virtual bool bDebutDocument() { return true; }                                           // 0
    virtual void DebutElement(const STNomXML& nom) = 0;                                      // 1
    virtual void FinElement() = 0;                                                           // 2
    virtual void DeclarationEspaceNoms(std::string_view prefixe, std::string_view uri) = 0;  // 3
    virtual void Attribut(const STNomXML& nom, std::string_view valeur) = 0;                 // 4
    /// A text may come in pieces, each made of whole characters.
    virtual void Caracteres(std::string_view texte) = 0;  // 5
    /// The text is refused; nothing follows.
    virtual void Erreur(std::string_view message) = 0;  // 6
    virtual void FinDocument() {}                       // 7

protected:
    ~IRappelsXML() = default;
};

/// Where a writer puts its bytes.
class ISortieXML {
public:
    virtual bool bEstOuverte() { return true; }         // 0
    virtual bool bAjoute(std::string_view octets) = 0;  // 1

protected:
    ~ISortieXML() = default;
};

/// Writes UTF-8 XML. Values and texts are given unescaped; characters that XML 1.0 forbids are left out. A prefix may
/// be empty. Every operation answers false once the output has failed, or once the writer has run out of memory, which
/// it throws nothing for.
class IEcrivainXML : public IObjetRefCompte {
public:
    virtual bool bDebutDocument() = 0;
    /// Hands the last bytes to the output.
    virtual bool bFinDocument() = 0;
    virtual bool bDebutElement(std::string_view local, std::string_view prefixe) = 0;
    /// Closes the innermost open element.
    virtual bool bFinElement() = 0;
    virtual bool bDeclareEspaceNoms(std::string_view prefixe, std::string_view uri) = 0;
    virtual bool bAttribut(std::string_view local, std::string_view valeur, std::string_view prefixe) = 0;
    virtual bool bTexte(std::u16string_view texte) = 0;
    virtual bool bTexte(std::string_view texte) = 0;
    /// Whether an operation has failed for want of memory, which the caller asks once it has written: the output
    /// refused nothing then, and the document is not at fault.
    virtual bool bAManqueDeMemoire() const = 0;

protected:
    ~IEcrivainXML() = default;
};

class IGestionnaireXML : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{10, 4, u"GestionnaireXML", 11};

    /// No element is delivered below this depth, so that a tree built from the callbacks may be walked recursively.
    static constexpr uint32_t kProfondeurMax = 400;

    /// Answers whether the whole text was parsed. A document type declaration is refused, and a text refused is told to
    /// `rappels`. Memory that runs out, the parser's or the callbacks', is the error `MemoireInsuffisante` instead,
    /// with nothing told to `rappels` after it: the text is not at fault.
    virtual bool bAnalyse(std::string_view octets, IRappelsXML& rappels, CXError& erreur) = 0;
    /// `sortie` must outlive the writer. None when memory runs out.
    virtual Ref<IEcrivainXML> piCreeEcrivain(ISortieXML& sortie) = 0;

protected:
    ~IGestionnaireXML() = default;
};

}  // namespace zo
