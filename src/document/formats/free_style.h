// document/formats/free_style.h: a style that a program builds before it adds it to a document.
#pragma once

#include <tuple>

#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/formatting/paragraph_format_value.h"
#include "ooxml/wordml/styles/style_interface.h"

namespace zo {

/// Shared by the language object and the formats that it hands out. Nothing undoes its setters: they answer null.
class CStyleDoc final : public CObjetRefCompte<>, public IStyleDocument {
public:
    // No element stands behind this style: what the getters answer comes from the fields below or
    // is fixed here.
    CElementOOXML* pclGetElement() override { return nullptr; }

    // This view and the five after it point into the field's own string: setting that field again,
    // or destroying the style, ends their validity.
    std::string_view pszGetNomStyle() const override { return m_sNom; }
    std::string_view pszGetIdentifiant() const override { return m_sIdentifiant; }
    std::string_view pszGetAlias() const override { return m_sAlias; }
    std::string_view pszGetBaseSur() const override { return m_sBase; }
    std::string_view pszGetStyleLie() const override { return m_sLie; }
    std::string_view pszGetSuivant() const override { return m_sSuivant; }
    ETypeStyle nGetTypeStyle() const override { return m_eType; }
    int32_t nGetPrioriteUI() const override { return m_nPriorite; }
    bool bEstCache() const override { return m_bCache; }
    // Fixed, with neither a field nor a setter, so `bMemeContenu` has nothing to compare for it.
    bool bEstSemiCache() const override { return false; }
    bool bAfficheSiUtilise() const override { return m_bAfficheSiUtilise; }
    bool bEstParDefaut() const override { return m_bParDefaut; }
    int32_t nGetNiveauHierarchique() const override { return kSansNiveau; }

    // Names and identifiers come in as UTF-16 and are kept as UTF-8, which is what the getters
    // give back.
    Ref<IRestauration> pclSetNomStyle(std::u16string_view nom) override { return pclSet(m_sNom, sVersUTF8(nom)); }
    Ref<IRestauration> pclSetIdentifiant(std::u16string_view id) override {
        return pclSet(m_sIdentifiant, sVersUTF8(id));
    }
    Ref<IRestauration> pclSetAlias(std::u16string_view alias) override { return pclSet(m_sAlias, sVersUTF8(alias)); }
    Ref<IRestauration> pclSetBaseSur(std::u16string_view id) override { return pclSet(m_sBase, sVersUTF8(id)); }
    Ref<IRestauration> pclSetStyleLie(std::u16string_view id) override { return pclSet(m_sLie, sVersUTF8(id)); }
    Ref<IRestauration> pclSetSuivant(std::u16string_view id) override { return pclSet(m_sSuivant, sVersUTF8(id)); }
    // Changes the type alone: both formats and the other fields stay as they were.
    Ref<IRestauration> pclSetType(ETypeStyle type) override { return pclSet(m_eType, type); }
    Ref<IRestauration> pclSetPrioriteUI(int32_t priorite) override { return pclSet(m_nPriorite, priorite); }
    Ref<IRestauration> pclSetCache(bool bCache) override { return pclSet(m_bCache, bCache); }
    Ref<IRestauration> pclSetAfficheSiUtilise(bool bAffiche) override { return pclSet(m_bAfficheSiUtilise, bAffiche); }
    Ref<IRestauration> pclSetParDefaut(bool bParDefaut) override { return pclSet(m_bParDefaut, bParDefaut); }

    // Points at a member that the style owns, so it is never null, lasts as long as the style, and
    // a change made through it is a change of the style.
    IFormatParagraphe* piGetFormatParagraphe() override { return &m_formatParagraphe; }
    IFormatCaractereResolu* piGetFormatCaractere() override { return &m_formatCaractere; }
    // Nothing to make: both formats exist from construction, so null here is no failure.
    Ref<IRestauration> pclCreeFormatCaractere() override { return nullptr; }
    Ref<IRestauration> pclCreeFormatParagraphe() override { return nullptr; }

    /// Every field and both formats alike.
    bool bMemeContenu(const CStyleDoc& autre) const {
        // Ties references, so no string is copied. A field added to the class must be added here
        // too, or two styles that differ in it alone would compare equal.
        const auto champs = [](const CStyleDoc& s) {
            return std::tie(s.m_sNom, s.m_sIdentifiant, s.m_sAlias, s.m_sBase, s.m_sLie, s.m_sSuivant, s.m_eType,
                            s.m_nPriorite, s.m_bCache, s.m_bAfficheSiUtilise, s.m_bParDefaut);
        };
        // The formats are compared only once the fields agree: priorities of 0 and 1 answer false
        // without reaching them.
        return champs(*this) == champs(autre) && m_formatCaractere == autre.m_formatCaractere &&
               m_formatParagraphe == autre.m_formatParagraphe;
    }

private:
    // `T` is deduced from both arguments, which must therefore agree exactly: a string field needs
    // a `std::string`, hence the conversion before the call.
    template <class T>
    static Ref<IRestauration> pclSet(T& champ, T valeur) {
        champ = std::move(valeur);
        return nullptr;
    }

    // Empty until set, so a getter cannot tell a field never set from one set to empty text.
    std::string m_sNom, m_sIdentifiant, m_sAlias, m_sBase, m_sLie, m_sSuivant;
    ETypeStyle m_eType = ETypeStyle::Paragraphe;
    int32_t m_nPriorite = 0;
    bool m_bCache = false;
    bool m_bAfficheSiUtilise = true;
    bool m_bParDefaut = false;
    CMiseEnFormeCaractere m_formatCaractere;
    CFormatParagraphe m_formatParagraphe;
};

}  // namespace zo
