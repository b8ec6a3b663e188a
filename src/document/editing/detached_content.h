// document/editing/detached_content.h: content that is in no document yet, to be handed to `pclInsereElement`.
#pragma once

#include <memory>
#include <vector>

#include "abi/ref.h"
#include "ooxml/wordml/editing/content_description.h"
#include "ooxml/wordml/formatting/character_format_value.h"
#include "runtime/handle.h"

namespace zo {

class CJournalEdition;
class CPaquetDocx;
struct STFormatSegment;

class CContenuDetache : public CObjetRefCompte<>, public CCiblePoignee {
public:
    virtual Ref<CContenuDetache> pclCopie() const = 0;
    /// What a paragraph is to build; it borrows from this object. Nothing for a text, which is typed.
    virtual DescriptionContenu Decrit() const = 0;
    /// Completes what a paragraph has built from the description.
    virtual void Complete(CJournalEdition&, INoeudDocument& /*insere*/) const {}
};

/// A copy of its own, made before anything lets go of the old one; null for none.
template <class Contenu>
Ref<Contenu> pclCopieContenu(const Ref<Contenu>& contenu) {
    return contenu ? RefVers<Contenu>(contenu->pclCopie()) : nullptr;
}

/// A copy of the text, link, drawing or field that a span stands for; null for anything else, or when a drawing of a
/// result cannot be copied. A link and a field keep all that they show: texts, tabs, breaks, symbols and drawings.
/// The caller holds the lock.
Ref<CContenuDetache> pclDetacheContenu(const STFormatSegment& etendue);

/// A picture or a text box. It is a real drawing in a package of its own, so it has every property of one.
class CDescriptionObjetDessin final : public CContenuDetache {
public:
    /// These answer null when no package can be made.
    static Ref<CDescriptionObjetDessin> pclCreeObjetDessinVide();
    static Ref<CDescriptionObjetDessin> pclCreeZoneTexte();
    static Ref<CDescriptionObjetDessin> pclCopieDe(IObjetDessin& source);

    CDescriptionObjetDessin(Ref<CPaquetDocx> paquet, IObjetDessin& objet);
    ~CDescriptionObjetDessin() override;

    IObjetDessin& Objet() const { return m_objet; }

    Ref<CContenuDetache> pclCopie() const override { return pclCopieDe(m_objet); }
    DescriptionContenu Decrit() const override { return STImageExistante{m_objet}; }
    void Complete(CJournalEdition& journal, INoeudDocument& insere) const override;

private:
    const Ref<CPaquetDocx> m_paquet;
    IObjetDessin& m_objet;
};

/// One text that a copied link or field shows, with the format of its run; or what the run shows instead: a copy of a
/// tab, a break or a symbol, or a drawing in a package of its own. Neither is changed once made, so copies share them.
struct STTexteCopie {
    CXString texte;
    CMiseEnFormeCaractere format;
    std::shared_ptr<const CElementOOXML> contenu;
    Ref<CDescriptionObjetDessin> dessin;
};

/// What a paragraph is to build of `textes`; it borrows from them.
std::vector<STTexteResultat> DecritTextes(const std::vector<STTexteCopie>& textes);

class CContenuTexte final : public CContenuDetache {
public:
    CXString texte;
    CMiseEnFormeCaractere format;

    Ref<CContenuDetache> pclCopie() const override { return Cree<CContenuTexte>(*this); }
    DescriptionContenu Decrit() const override { return {}; }
};

/// A field, by its instruction, and the texts of the result that it shows. A copy keeps that result: a field that no
/// update computes would otherwise show nothing where it is inserted.
class CCodeChamp final : public CContenuDetache {
public:
    explicit CCodeChamp(std::u16string_view texte = {}) : instruction(texte) {}

    CXString instruction;
    CMiseEnFormeCaractere format;
    std::vector<STTexteCopie> resultat;

    Ref<CContenuDetache> pclCopie() const override { return Cree<CCodeChamp>(*this); }
    DescriptionContenu Decrit() const override;
    void Complete(CJournalEdition& journal, INoeudDocument& insere) const override;
};

/// A link. Its one destination is an address (kind 0) or the name of a bookmark (kind 1); its instruction is the
/// tooltip. A new one is of kind 0 and names nothing, as is the link that it becomes in a story. A copy of a link keeps
/// the texts that it shows: without them, it would show nothing where it is inserted.
class CChampDocument final : public CContenuDetache {
public:
    CChampDocument() : m_lien{.bExterne = true} {}
    explicit CChampDocument(STDescriptionLien lien, std::vector<STTexteCopie> textes = {})
        : m_lien(std::move(lien)), m_textes(std::move(textes)) {}

    bool bEstGenre0() const { return m_lien.bExterne; }
    bool bEstGenre1() const { return !m_lien.bExterne; }
    CXString sGetTexteGenre0() const { return bEstGenre0() ? m_lien.destination : CXString(); }
    CXString sGetTexteGenre1() const { return bEstGenre1() ? m_lien.destination : CXString(); }
    CXString sGetInstruction() const { return m_lien.infobulle; }
    const STDescriptionLien& Lien() const { return m_lien; }

    void SetGenre0() { m_lien.bExterne = true; }
    // A bookmark has no place within it, as an address has: a change of kind drops that place, as in a story.
    void SetGenre1() {
        m_lien.bExterne = false;
        m_lien.gardes.ancre.clear();
    }
    // The text is made before anything changes, so that running out of memory leaves the link as it was.
    void SetTexteGenre0(std::u16string_view adresse) {
        CXString destination(adresse);
        m_lien.bExterne = true;
        m_lien.destination = std::move(destination);
    }
    void SetTexteGenre1(std::u16string_view signet) {
        CXString destination(signet);
        SetGenre1();
        m_lien.destination = std::move(destination);
    }
    void SetInstruction(std::u16string_view infobulle) { m_lien.infobulle = infobulle; }

    Ref<CContenuDetache> pclCopie() const override { return Cree<CChampDocument>(*this); }
    DescriptionContenu Decrit() const override;
    void Complete(CJournalEdition& journal, INoeudDocument& insere) const override;

private:
    STDescriptionLien m_lien;
    std::vector<STTexteCopie> m_textes;
};

using CContenuLien = CChampDocument;

/// One mark of a bookmark, or both.
class CContenuSignet final : public CContenuDetache {
public:
    explicit CContenuSignet(STDescriptionSignet signet) : m_signet(std::move(signet)) {}

    Ref<CContenuDetache> pclCopie() const override { return Cree<CContenuSignet>(*this); }
    DescriptionContenu Decrit() const override { return m_signet; }

private:
    STDescriptionSignet m_signet;
};

}  // namespace zo
