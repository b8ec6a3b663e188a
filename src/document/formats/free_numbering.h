// document/formats/free_numbering.h: a list and its levels that a program builds before it adds them to a document.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ooxml/wordml/formatting/character_format_value.h"
#include "ooxml/wordml/formatting/paragraph_format_value.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/numbering_interfaces.h"

namespace zo {

/// It keeps what it is given as it is. A setter makes its new text before the former one leaves, so that running out of
/// memory keeps the former.
class CNiveauNumerotation final : public CObjetRefCompte<>, public INiveauNumerotation {
public:
    /// All of the source, or nothing of it when memory runs out: the copy is made apart, then taken.
    void CopieDe(INiveauNumerotation& source) {
        CNiveauNumerotation copie;
        CopieNiveau(copie, source);
        Echange(copie);
    }
    /// Without wanting memory.
    void Echange(CNiveauNumerotation& autre) noexcept {
        static_assert(std::is_nothrow_swappable_v<CMiseEnFormeCaractere> &&
                      std::is_nothrow_swappable_v<CFormatParagraphe>);
        std::swap(m_nDebut, autre.m_nDebut);
        std::swap(m_nRedemarrage, autre.m_nRedemarrage);
        std::swap(m_sTexte, autre.m_sTexte);
        std::swap(m_eFormat, autre.m_eFormat);
        std::swap(m_sExemplesFormat, autre.m_sExemplesFormat);
        std::swap(m_sStyleParagraphe, autre.m_sStyleParagraphe);
        std::swap(m_bLegal, autre.m_bLegal);
        std::swap(m_eSuffixe, autre.m_eSuffixe);
        std::swap(m_alignement, autre.m_alignement);
        std::swap(m_sTplc, autre.m_sTplc);
        std::swap(m_formatCaractere, autre.m_formatCaractere);
        std::swap(m_formatParagraphe, autre.m_formatParagraphe);
        std::swap(m_puce, autre.m_puce);
        std::swap(m_proprietesParagraphe, autre.m_proprietesParagraphe);
        std::swap(m_proprietesRun, autre.m_proprietesRun);
    }

    int32_t nGetDebut() const override { return m_nDebut; }
    int32_t nGetRedemarrage() const override { return m_nRedemarrage; }
    std::u16string GetTexteNiveau() const override { return m_sTexte; }
    EFormatNumero nGetFormat() const override { return m_eFormat; }
    std::u16string GetExemplesFormat() const override { return m_sExemplesFormat; }
    std::u16string GetStyleParagraphe() const override { return m_sStyleParagraphe; }
    bool bEstLegal() const override { return m_bLegal; }
    CElementOOXML* piGetPuceImage() const override { return nullptr; }
    const CElementW_numPicBullet* pclGetPuce() const override { return m_puce.get(); }
    ESuffixe nGetSuffixe() const override { return m_eSuffixe; }
    std::optional<EJustification> nGetAlignementEtiquette() const override { return m_alignement; }
    std::u16string GetTplc() const override { return m_sTplc; }

    int32_t nSetDebut(int32_t debut) override { return std::exchange(m_nDebut, debut); }
    int32_t nSetRedemarrage(int32_t redemarrage) override { return std::exchange(m_nRedemarrage, redemarrage); }
    std::u16string EchangeTexteNiveau(std::u16string_view texte) override {
        return std::exchange(m_sTexte, std::u16string(texte));
    }
    EFormatNumero nSetFormat(EFormatNumero format) override { return std::exchange(m_eFormat, format); }
    std::u16string EchangeExemplesFormat(std::u16string_view exemples) override {
        return std::exchange(m_sExemplesFormat, std::u16string(exemples));
    }
    std::u16string EchangeStyleParagraphe(std::u16string_view id) override {
        return std::exchange(m_sStyleParagraphe, std::u16string(id));
    }
    bool bSetLegal(bool bLegal) override { return std::exchange(m_bLegal, bLegal); }
    ESuffixe nSetSuffixe(ESuffixe suffixe) override { return std::exchange(m_eSuffixe, suffixe); }
    std::optional<EJustification> nSetAlignementEtiquette(std::optional<EJustification> alignement) override {
        return std::exchange(m_alignement, alignement);
    }
    std::u16string EchangeTplc(std::u16string_view tplc) override {
        return std::exchange(m_sTplc, std::u16string(tplc));
    }
    /// A copy, which no document shares, and which remembers where it came from.
    void SetPuce(const CElementW_numPicBullet* puce) override {
        m_puce = puce ? Transtype<CElementW_numPicBullet>(puce->pclClone(nullptr)) : nullptr;
    }
    /// The copy of the bullet that `autre` holds, so that a document that the two are brought into finds it once: a
    /// copy knows the bullet that it came from only while that one's document is open.
    void PartagePuce(const CNiveauNumerotation& autre) noexcept { m_puce = autre.m_puce; }

    const CElementW_pPr* pclGetProprietesParagraphe() const override { return m_proprietesParagraphe.get(); }
    const CElementW_rPr* pclGetProprietesRun() const override { return m_proprietesRun.get(); }
    /// Copies of a document's; those of a level of no document are shared, as no one changes them. None where the
    /// source has none.
    void PrendProprietes(const INiveauNumerotation& source) override;

    IFormatCaractereResolu* piGetFormatCaractere() override { return &m_formatCaractere; }
    IFormatParagraphe* piGetFormatParagraphe() override { return &m_formatParagraphe; }
    bool bCreeFormatParagraphe() override { return false; }
    void DetruitFormatParagraphe() override {}

private:
    int32_t m_nDebut = 0;
    int32_t m_nRedemarrage = kRedemarrageParDefaut;
    std::u16string m_sTexte;
    EFormatNumero m_eFormat = EFormatNumero::Decimal;
    std::u16string m_sExemplesFormat;
    std::u16string m_sStyleParagraphe;
    bool m_bLegal = false;
    ESuffixe m_eSuffixe = ESuffixe::Aucun;
    std::optional<EJustification> m_alignement;
    std::u16string m_sTplc;
    CMiseEnFormeCaractere m_formatCaractere;
    CFormatParagraphe m_formatParagraphe;
    /// Shared by the levels of a table that were copied from levels sharing one bullet, which no one changes.
    std::shared_ptr<const CElementW_numPicBullet> m_puce;
    /// The paragraph and run properties of the document's level that it was copied from, as that level had them: its
    /// formats hold only part of them. Its formats, given over them, stand where the two differ.
    std::shared_ptr<const CElementW_pPr> m_proprietesParagraphe;
    std::shared_ptr<const CElementW_rPr> m_proprietesRun;
};

/// A list of no document. Its levels are made on demand. Its setters keep the former text as the level does.
class CTableNiveaux final : public CObjetRefCompte<>, public INumerotation {
public:
    static constexpr int32_t kSansIdentifiant = -1;
    static constexpr int32_t kNbNiveauxMax = 9;

    /// Null outside the nine levels.
    CNiveauNumerotation* pclGetNiveau(int32_t indice);
    /// Takes the identifier, the texts and the levels of a list, or keeps its own when memory runs out.
    void CopieDe(INumerotation& source);

    int32_t nGetIdentifiant() const override { return m_nIdentifiant; }
    int32_t nGetNbNiveaux() const override { return static_cast<int32_t>(m_niveaux.size()); }
    INiveauNumerotation* piGetNiveau(int32_t indice) override {
        return indice < nGetNbNiveaux() ? pclGetNiveau(indice) : nullptr;
    }
    /// All of the source's levels, or none of them when memory runs out. A level that the source lacks stays as it was,
    /// and a level that the list had stays the same object, which a level of the language may share.
    void SetNiveaux(INumerotation& source) override;
    std::u16string GetNomNumerotation() const override { return m_sNom; }
    std::u16string GetModele() const override { return m_sModele; }
    std::u16string EchangeNomNumerotation(std::u16string_view nom) override {
        return std::exchange(m_sNom, std::u16string(nom));
    }
    std::u16string EchangeModele(std::u16string_view modele) override {
        return std::exchange(m_sModele, std::u16string(modele));
    }
    /// Without wanting memory.
    void EchangeTextes(std::u16string& nom, std::u16string& modele) noexcept {
        m_sNom.swap(nom);
        m_sModele.swap(modele);
    }

private:
    int32_t m_nIdentifiant = kSansIdentifiant;
    std::u16string m_sNom;
    std::u16string m_sModele;
    std::vector<Ref<CNiveauNumerotation>> m_niveaux;
};

}  // namespace zo
