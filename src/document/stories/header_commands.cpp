// document/stories/header_commands.cpp: the commands that attach and detach a header or footer.
#include "document/stories/header_commands.h"

#include "document/document.h"
#include "document/undo/command.h"
#include "document/visitors/section_queries.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/sections/reference_types.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

IReferenceEntetePied* pclEnVigueur(const CElementW_sectPr& section, bool bEntete, EGenrePage page) {
    return bEntete ? section.pclGetEntete(page) : section.pclGetPiedDePage(page);
}

/// Takes a reference out, and with it the relationship that keeps its part in the package, unless that is shared.
Ref<IRestauration> pclRetireReference(CDocument& document, IReferenceEntetePied& reference) {
    CPartieOOXML& partie = *reference.pclGetPartieEnglobante();
    CJournalEdition journal;
    journal.Retire(reference);
    CElementOPC_Relationship* relation = partie.pclChercheRelationParId(reference.idRelation);
    const bool bPartagee = std::ranges::any_of(
        ReferencesEntetesPieds(document), [&](const auto* autre) { return autre->idRelation == reference.idRelation; });
    if (relation && !bPartagee) journal.Retire(*relation);
    return journal.pclRestauration();
}

/// The section's own reference of the type that such pages ask for, whether or not they are set to differ.
IReferenceEntetePied* pclPropre(const CElementW_sectPr& section, bool bEntete, EGenrePage page) {
    for (const ElementPossede& enfant : section.Enfants()) {
        auto* reference = enfant->pclEn<IReferenceEntetePied>();
        if (reference && reference->bEstEntete() == bEntete && reference->type == eTypeReferencePour(page))
            return reference;
    }
    return nullptr;
}

class CCommandeCreeEntetePied final : public CCommandeEdition {
public:
    CCommandeCreeEntetePied(CDocument& document, CElementW_sectPr& section, EGenrePage page, bool bEntete)
        : CCommandeEdition(document), m_section(section), m_ePage(page), m_bEntete(bEntete) {}

private:
    bool Applique() override {
        CElementW_sectPr* section = m_section.get();
        CPartieOOXML* partie = section ? section->pclGetPartieEnglobante() : nullptr;
        if (!partie) return false;
        // Reported first, as nothing is recorded: memory that runs out later finds the section as it was.
        SignaleTout();
        AssureStyle(*section);
        CPartieDocx_Relations& relations = partie->AssureRelations();
        const size_t nombre = relations.nGetNombreEnfants();
        Ref<IRestauration> retrait = pclRetrait();
        try {
            m_reference = pclAjoute(*section, nullptr);
        } catch (...) {
            // The reference that memory ran out for goes, if it was put in, and the new part's relationship, which is
            // the last of its list, with it.
            if (IReferenceEntetePied* ajoutee = pclPropre(*section, m_bEntete, m_ePage)) ajoutee->pclDetache();
            while (relations.nGetNombreEnfants() > nombre)
                relations.Enfant(relations.nGetNombreEnfants() - 1).pclDetache();
            throw;
        }
        return m_reference && Garde(std::move(retrait));
    }

    /// The new part's paragraph takes the style of such text, which is added here when the document lacks it, so that
    /// undo takes it out again and redo gives it back.
    void AssureStyle(const CElementW_sectPr& section) {
        if (CPartieDocx_styles* styles = pclStylesDe(section)) Garde(styles->pclAssureStyleEntetePied(m_bEntete));
    }

    /// The record that takes the new reference out, made before it is put in. The commands that edited the new story
    /// hold on to it, so it is set aside rather than destroyed.
    Ref<IRestauration> pclRetrait() {
        return CreeRestauration([this] { MetDeCote(); });
    }
    void MetDeCote() {
        if (!m_reference) return;
        CPartieOOXML* partie = m_reference->pclGetPartieEnglobante();
        if (partie) m_relationRetiree = partie->AssureRelations().pclRetireRelation(m_reference->idRelation);
        m_referenceRetiree = Transtype<IReferenceEntetePied>(m_reference->pclDetache());
    }

    bool Reapplique() override {
        CElementW_sectPr* section = m_section.get();
        if (!section || !m_referenceRetiree || !m_relationRetiree) return false;
        AssureStyle(*section);
        Ref<IRestauration> retrait = pclRetrait();
        CPartieDocx_Relations& relations = section->pclGetPartieEnglobante()->AssureRelations();
        // Both lists have room before either is put in, so that neither is lost on the way; what fails once they are
        // in takes both out again, and the step can be redone later. A section that redo has made anew has none.
        relations.PrevoitEnfants(1);
        section->PrevoitEnfants(1);
        CElementOOXML* relation = m_relationRetiree.get();
        IReferenceEntetePied* reference = m_referenceRetiree.get();
        try {
            relations.vAjouteEnfant(std::move(m_relationRetiree));
            pclAjoute(*section, std::move(m_referenceRetiree));
        } catch (...) {
            if (!m_referenceRetiree) m_referenceRetiree = Transtype<IReferenceEntetePied>(reference->pclDetache());
            if (!m_relationRetiree) m_relationRetiree = relation->pclDetache();
            throw;
        }
        Garde(std::move(retrait));
        SignaleTout();
        return true;
    }

    IReferenceEntetePied* pclAjoute(CElementW_sectPr& section, std::unique_ptr<IReferenceEntetePied> reference) const {
        return m_bEntete ? section.AjouteEntete(m_ePage, std::move(reference))
                         : section.AjoutePiedDePage(m_ePage, std::move(reference));
    }

    TRepere<CElementW_sectPr> m_section;
    const EGenrePage m_ePage;
    const bool m_bEntete;
    Poignee<IReferenceEntetePied> m_reference;
    std::unique_ptr<IReferenceEntetePied> m_referenceRetiree;
    ElementPossede m_relationRetiree;
};

class CCommandeSupprimeEntetePied final : public CCommandeEdition {
public:
    CCommandeSupprimeEntetePied(CDocument& document, IReferenceEntetePied& reference)
        : CCommandeEdition(document), m_reference(reference) {}

private:
    bool Applique() override {
        IReferenceEntetePied* reference = m_reference.get();
        if (!reference || !reference->pclGetPartieEnglobante()) return false;
        SignaleTout();
        return Garde(pclRetireReference(*Histoire().pclGetDocument(), *reference));
    }

    TRepere<IReferenceEntetePied> m_reference;
};

}  // namespace

std::vector<IReferenceEntetePied*> ReferencesEntetesPieds(CDocument& document) {
    std::vector<IReferenceEntetePied*> references;
    for (ISectionDocument* section : CVisiteurSectionsPlage(0, kLongueurJusquALaFin).Execute(document.pclGetRacine())) {
        for (const ElementPossede& enfant : section->pclGetElement()->Enfants()) {
            if (auto* reference = enfant->pclEn<IReferenceEntetePied>()) references.push_back(reference);
        }
    }
    return references;
}

bool ModifieEntetePied(CDocument& document, CElementW_sectPr& section, EGenrePage page, bool bEntete, bool bCree) {
    const CVerrouEcritureDocument verrou(document);
    IReferenceEntetePied* propre = pclPropre(section, bEntete, page);
    if (bCree) return !propre && bEnregistre<CCommandeCreeEntetePied>(document, section, page, bEntete);
    // Of two references of one type, which a file may hold, the later serves: the section inherits only once both
    // have gone, in one step.
    const CPorteeGroupe groupe(document);
    bool bRetiree = false;
    for (; propre; propre = pclPropre(section, bEntete, page)) {
        if (!bEnregistre<CCommandeSupprimeEntetePied>(document, *propre)) break;
        bRetiree = true;
    }
    return bRetiree;
}

IReferenceEntetePied* pclGetEntetePied(CDocument& document, CElementW_sectPr& section, bool bEntete, EGenrePage page) {
    const CVerrouEcritureDocument verrou(document);
    // What is created is what such a page shows: the usual one, unless these pages are set to differ. No earlier
    // section has one of that type either, so it goes to the first, and every section up to this one inherits it, as
    // they show the same nothing now.
    if (!pclEnVigueur(section, bEntete, page))
        ModifieEntetePied(document, *section.pclGetPremiereSection(), section.nGetGenreEntetePied(page), bEntete, true);
    return pclEnVigueur(section, bEntete, page);
}

}  // namespace zo
