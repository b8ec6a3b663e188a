// document/editing/import/imported_references.cpp: finds what a block names, and notes each addition so as to repeat
// it.
#include "document/editing/import/imported_references.h"

#include <map>

#include "document/visitors/copying/relation_carrier.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table_properties.h"

namespace zo {
namespace {

/// Empty unless the element is the properties of a paragraph, a run or a table, and names one.
std::string_view sStyleNommePar(const CElementOOXML& element) {
    if (const auto* paragraphe = element.pclEn<CElementW_pPr>()) return paragraphe->idStyle;
    if (const auto* run = element.pclEn<CElementW_rPr>(); run && run->bPresent(EBitRun::Style)) return run->idStyle;
    if (const auto* tableau = element.pclEn<CElementW_tblPr>(); tableau && tableau->style) return *tableau->style;
    return {};
}

template <class T>
std::shared_ptr<const T> CopieGardee(const T& element) {
    return Transtype<T>(element.pclClone(nullptr));
}

}  // namespace

class CReferencesImportees::CCollecteur {
public:
    CCollecteur(std::vector<Ajout>& ajouts, CJournalEdition& journal, const CPartieOOXML& source,
                CPartieOOXML& destination)
        : m_ajouts(ajouts), m_journal(journal), m_source(source), m_destination(destination) {}

    void ImporteDeclarations() {
        const size_t nombre = m_destination.Declarations().size();
        m_journal.Ajoute(pclFusionneDeclarations(m_destination, m_source));
        const auto& toutes = m_destination.Declarations();
        if (toutes.size() == nombre) return;
        m_ajouts.push_back([nouvelles = std::vector(toutes.begin() + nombre, toutes.end())](CPartieOOXML& partie) {
            // The record comes first, and the journal takes back what came when memory runs out halfway.
            CJournalEdition journal;
            journal.Ajoute(partie, [avant = partie.Declarations().size()](CPartieOOXML& meme) {
                meme.TronqueDeclarations(avant);
            });
            for (const STDeclarationEspaceNoms& declaration : nouvelles) partie.DeclareEspaceNoms(declaration);
            return journal.pclRestauration();
        });
    }

    void ImporteRelations(CElementOOXML& copie) {
        CVisiteurReportRelations report(m_source, m_destination);
        report.Reporte(copie);
        const Ref<IRestauration> retrait = report.pclRestauration();
        if (!retrait) return;
        m_journal.Ajoute(retrait);
        m_ajouts.push_back([relations = std::make_shared<std::vector<ElementPossede>>(report.CopieRelations())](
                               CPartieOOXML& partie) { return pclRemetRelations(partie, *relations); });
    }

    void ImporteDefinitions(CElementOOXML& copie) {
        const CPartieDocx_styles* styles = pclStylesDe(m_source);
        if (styles && !pclStylesDe(m_destination)) ImportePartie(*styles, pclCreeAnnulationInsertion);
        // Both branches of an alternate content are written, and name what they use.
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            copie,
            [&](CElementOOXML& element) {
                if (const auto* reference = element.pclEn<CElementW_numPr>()) ImporteListe(*reference);
                const std::string_view id = sStyleNommePar(element);
                if (styles && !id.empty()) ImporteStyle(styles->pclChercheStyle(id));
                return EVisite::Entre;
            },
            kToutesBranches);
    }

private:
    void Ajoute(Ajout ajout) {
        m_journal.Ajoute(ajout(m_destination));
        m_ajouts.push_back(std::move(ajout));
    }

    /// The copy that is kept needs a package, which must not be the destination's.
    void ImportePartie(const CPartieOOXML& partie, Ref<IRestauration> (*importe)(CPaquetDocx&, const CPartieOOXML&)) {
        const auto reserve = Cree<CPaquetDocx>();
        Ajoute([reserve, gardee = partie.pclClonePartie(*reserve), importe](CPartieOOXML& destination) {
            return importe(*destination.pclGetPaquet(), *gardee);
        });
    }

    /// A style that the destination has is used as it is there.
    void ImporteStyle(const CElementW_style* style) {
        const CPartieDocx_styles* cible = pclStylesDe(m_destination);
        if (!style || !cible || cible->pclChercheStyle(style->identifiant)) return;
        style->pclChercheDansHeritage([&](const CElementW_style& maillon) {
            if (cible->pclChercheStyle(maillon.identifiant)) return false;
            if (const CElementW_numPr* reference = maillon.pclGetNumerotation()) ImporteListe(*reference);
            Ajoute([copie = CopieGardee(maillon)](CPartieOOXML& destination) {
                CPartieDocx_styles* styles = pclStylesDe(destination);
                return styles ? pclCreeAnnulationAjoutStyle(*styles, *copie) : nullptr;
            });
            return false;
        });
    }

    /// So is a list, or a definition, whose id it has.
    void ImporteListe(const CElementW_numPr& reference) {
        const CPartieDocx_numbering* source = pclNumerotationsDe(m_source);
        const std::optional<int32_t> id = reference.nGetIdNumerotation();
        const CElementW_num* liste = source && id ? source->pclChercheNum(*id) : nullptr;
        if (!liste) return;
        const CPartieDocx_numbering* cible = pclNumerotationsDe(m_destination);
        if (!cible) return ImportePartie(*source, pclImporteNumerotation);
        if (cible->pclChercheNum(liste->identifiant)) return;
        const CElementW_abstractNum* definition = liste->pclGetDefinition();
        if (definition && !cible->pclChercheAbstractNum(definition->identifiant)) AjouteAuxListes(*definition, *source);
        AjouteAuxListes(*liste, *source);
    }

    /// With the picture bullets that its levels name, which the destination may number otherwise, or lack: each comes
    /// as a copy that carries its picture, unless one is in place, and the levels name it by its identifier there.
    void AjouteAuxListes(const CElementOOXML& element, const CPartieDocx_numbering& source) {
        const std::shared_ptr<CElementOOXML> gardee = element.pclClone(nullptr);
        std::map<int32_t, std::shared_ptr<const CElementW_numPicBullet>> puces;
        VisiteArbre(*gardee, [&](CElementOOXML& enfant) {
            const auto* niveau = enfant.pclEn<CElementW_lvl>();
            const CElementW_numPicBullet* puce =
                niveau && niveau->idPuceImage ? source.pclCherchePuceImage(*niveau->idPuceImage) : nullptr;
            if (puce && !puces.contains(puce->identifiant)) puces.emplace(puce->identifiant, PuceGardee(*puce));
            return EVisite::Entre;
        });
        Ajoute([copie = std::shared_ptr<const CElementOOXML>(gardee),
                puces](CPartieOOXML& destination) -> Ref<IRestauration> {
            CPartieDocx_numbering* listes = pclNumerotationsDe(destination);
            if (!listes) return nullptr;
            CJournalEdition journal;
            const ElementPossede ajoutee = copie->pclClone(nullptr);
            VisiteArbre(*ajoutee, [&](CElementOOXML& enfant) {
                // A bullet that the source lacks would name one of the destination's.
                if (auto* niveau = enfant.pclEn<CElementW_lvl>(); niveau && niveau->idPuceImage) {
                    const auto puce = puces.find(*niveau->idPuceImage);
                    niveau->idPuceImage = puce == puces.end()
                                              ? CRenvoi()
                                              : CRenvoi(listes->ImportePuce(journal, *puce->second).identifiant);
                }
                return EVisite::Entre;
            });
            journal.Ajoute(pclAjouteCopie(*listes, *ajoutee));
            return journal.pclRestauration();
        });
    }

    /// One copy of each bullet for all the lists that name it: once the source is closed, a redo knows the bullet that
    /// one of them brought only as that copy's.
    std::shared_ptr<const CElementW_numPicBullet> PuceGardee(const CElementW_numPicBullet& puce) {
        std::shared_ptr<const CElementW_numPicBullet>& gardee = m_pucesGardees[&puce];
        if (!gardee) gardee = CopieGardee(puce);
        return gardee;
    }

    std::vector<Ajout>& m_ajouts;
    std::map<const CElementW_numPicBullet*, std::shared_ptr<const CElementW_numPicBullet>> m_pucesGardees;
    CJournalEdition& m_journal;
    const CPartieOOXML& m_source;
    CPartieOOXML& m_destination;
};

void CReferencesImportees::Importe(CJournalEdition& journal, const CElementOOXML& source, CElementOOXML& copie,
                                   CPartieOOXML& destination) {
    const CPartieOOXML* origine = source.pclGetPartieEnglobante();
    if (!origine || origine == &destination) return;
    CCollecteur collecteur(m_ajouts, journal, *origine, destination);
    // The source's content types are not copied: each part carries its own, a copied picture declares its extension,
    // and a save writes the types of the parts that it writes. Nor are the source part's relationships copied whole
    // into a destination that has none: only those that the copy names are brought, under new ids, since the others
    // would relate the destination to the source's styles, theme or headers, a second time for the parts it has.
    collecteur.ImporteDeclarations();
    if (origine->pclGetPaquet() != destination.pclGetPaquet()) collecteur.ImporteDefinitions(copie);
    collecteur.ImporteRelations(copie);
}

void CReferencesImportees::Remet(CJournalEdition& journal, CPartieOOXML& destination) const {
    for (const Ajout& ajout : m_ajouts) journal.Ajoute(ajout(destination));
}

}  // namespace zo
