// ooxml/wordml/styles/style_interface.h: a style as the document model sees it, in a document or on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/code_pages.h"
#include "runtime/restore_list.h"

namespace zo {

class CElementOOXML;
class IFormatCaractereResolu;
class IFormatParagraphe;

enum class ETypeStyle : uint32_t { Paragraphe, Caractere, Tableau, Numerotation };

/// A text that is not set is empty. A setter acts at once, and answers the record that undoes it.
class IStyleDocument {
public:
    static constexpr int32_t kSansNiveau = -1;

    /// Null for a style that is not an element.
    virtual CElementOOXML* pclGetElement() = 0;

    // In UTF-8, valid until the next change.
    virtual std::string_view pszGetNomStyle() const = 0;
    virtual std::string_view pszGetIdentifiant() const = 0;
    virtual std::string_view pszGetAlias() const = 0;
    virtual std::string_view pszGetBaseSur() const = 0;
    virtual std::string_view pszGetStyleLie() const = 0;
    virtual std::string_view pszGetSuivant() const = 0;

    std::u16string GetNomStyle() const { return sDepuisUTF8(pszGetNomStyle()); }
    std::u16string GetIdentifiant() const { return sDepuisUTF8(pszGetIdentifiant()); }
    std::u16string GetAlias() const { return sDepuisUTF8(pszGetAlias()); }
    std::u16string GetBaseSur() const { return sDepuisUTF8(pszGetBaseSur()); }
    std::u16string GetStyleLie() const { return sDepuisUTF8(pszGetStyleLie()); }
    std::u16string GetSuivant() const { return sDepuisUTF8(pszGetSuivant()); }

    virtual ETypeStyle nGetTypeStyle() const = 0;
    virtual int32_t nGetPrioriteUI() const = 0;
    virtual bool bEstCache() const = 0;
    virtual bool bEstSemiCache() const = 0;
    virtual bool bAfficheSiUtilise() const = 0;
    virtual bool bEstParDefaut() const = 0;
    /// The outline level that the style itself gives, or `kSansNiveau`.
    virtual int32_t nGetNiveauHierarchique() const = 0;

    virtual Ref<IRestauration> pclSetNomStyle(std::u16string_view nom) = 0;
    virtual Ref<IRestauration> pclSetIdentifiant(std::u16string_view identifiant) = 0;
    virtual Ref<IRestauration> pclSetAlias(std::u16string_view alias) = 0;
    virtual Ref<IRestauration> pclSetBaseSur(std::u16string_view identifiant) = 0;
    virtual Ref<IRestauration> pclSetStyleLie(std::u16string_view identifiant) = 0;
    virtual Ref<IRestauration> pclSetSuivant(std::u16string_view identifiant) = 0;
    virtual Ref<IRestauration> pclSetType(ETypeStyle type) = 0;
    virtual Ref<IRestauration> pclSetPrioriteUI(int32_t priorite) = 0;
    virtual Ref<IRestauration> pclSetCache(bool bCache) = 0;
    virtual Ref<IRestauration> pclSetAfficheSiUtilise(bool bAffiche) = 0;
    virtual Ref<IRestauration> pclSetParDefaut(bool bParDefaut) = 0;

    virtual IFormatParagraphe* piGetFormatParagraphe() = 0;
    virtual IFormatCaractereResolu* piGetFormatCaractere() = 0;
    /// These give the style properties of its own, without which the setters of its formats would change those that it
    /// inherits. They answer null when it has them already.
    virtual Ref<IRestauration> pclCreeFormatCaractere() = 0;
    virtual Ref<IRestauration> pclCreeFormatParagraphe() = 0;

protected:
    ~IStyleDocument() = default;
};

/// Gives `cible` all that a setter can set of `source`, and then its two formats.
void CopieStyle(IStyleDocument& cible, IStyleDocument& source);

}  // namespace zo
