// abi/host_parser.h: the host's reader of documents in other formats, of which RTF is the one that the library asks
// for.
#pragma once

#include <string_view>

#include "abi/host_components.h"

namespace zo {

class CXError;

struct STStyleAnalyse {
    bool bGras = false;
    bool bItalique = false;
    bool bSouligne = false;

    bool operator==(const STStyleAnalyse&) const = default;
};

/// The document that a parser fills. It starts with one paragraph open.
class ICibleParseur {
public:
    /// A tab character is a tab, and a line feed a line break.
    virtual void vAjouteTexte(std::u16string_view texte, STStyleAnalyse style) = 0;
    virtual void vNouveauParagraphe() = 0;

protected:
    ~ICibleParseur() = default;
};

class IParseur : public IObjetRefCompte {
public:
    /// What the target was given before a failure is to be thrown away. Memory that runs out is the error
    /// `MemoireInsuffisante`.
    virtual bool vbAnalyse(std::string_view octets, ICibleParseur& cible, CXError& erreur) = 0;

protected:
    ~IParseur() = default;
};

class IFabriqueParseur : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{2, 5, u"ParseurFactory"};

    /// None when memory runs out.
    virtual Ref<IParseur> vpiCreeParseur() = 0;

protected:
    ~IFabriqueParseur() = default;
};

}  // namespace zo
