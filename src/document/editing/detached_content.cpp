// document/editing/detached_content.cpp: copying content out of a document, and drawings from one part to another.
#include "document/editing/detached_content.h"

#include "document/editing/link_properties.h"
#include "document/visitors/copying/relation_carrier.h"
#include "document/visitors/position_records.h"
#include "document/visitors/span_tree.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// Gives the copy of a drawing what its original's part holds for it, and an id of its own.
void AcclimateDessin(CJournalEdition& journal, IObjetDessin& original, IObjetDessin& copie) {
    const CPartieOOXML* source = original.pclGetElement()->pclGetPartieEnglobante();
    CPartieOOXML* destination = copie.pclGetElement()->pclGetPartieEnglobante();
    if (!source || !destination) return;
    CVisiteurReportRelations relations(*source, *destination);
    relations.Reporte(*pclPorteurDansRun(*copie.pclGetElement()));
    journal.Ajoute(relations.pclRestauration());
    copie.RenouvelleIdentifiant();
}

Ref<CDescriptionObjetDessin> pclCreeDessin(const DescriptionContenu& description) {
    auto paquet = Cree<CPaquetDocx>();
    CXError erreur;
    if (!paquet->bNouveau(erreur)) return nullptr;
    CElementW_p& paragraphe = *pclCreePremierParagraphe(*paquet->piGetConteneurHistoire()).element;
    INoeudDocument* noeud = paragraphe.pclGetNoeud().pclInsereContenuApres(nullptr, description).element;
    return noeud ? Cree<CDescriptionObjetDessin>(std::move(paquet), *noeud->pclEnObjetDessin()) : nullptr;
}

Ref<CContenuDetache> pclDetacheTexte(INoeudTexte& source) {
    auto texte = Cree<CContenuTexte>();
    texte->texte = source.GetTexte();
    texte->format = CMiseEnFormeCaractere(source);
    return texte;
}

/// The texts of a field's result or of a link, those of the links and fields that it holds included, in order.
void CopieResultat(std::span<const STFormatSegment> contenu, std::vector<STTexteCopie>& resultat) {
    for (const STFormatSegment& segment : contenu) {
        INoeudTexte* texte = segment.element ? segment.element->pclEnTexte() : nullptr;
        if (texte && !texte->GetTexte().Vue().empty())
            resultat.push_back({texte->GetTexte(), CMiseEnFormeCaractere(*texte)});
        CopieResultat(segment.contenu, resultat);
    }
}

Ref<CContenuDetache> pclDetacheChampSimple(IChampSimple& source, std::span<const STFormatSegment> contenu) {
    auto champ = Cree<CCodeChamp>(source.instruction);
    champ->format = CMiseEnFormeCaractere(source);
    CopieResultat(contenu, champ->resultat);
    return champ;
}

Ref<CContenuDetache> pclDetacheInstruction(std::span<const STFormatSegment> morceaux,
                                           std::span<const STFormatSegment> contenu) {
    auto champ = Cree<CCodeChamp>();
    for (const STFormatSegment& morceau : morceaux) {
        IInstructionChamp* instruction = morceau.element ? morceau.element->pclEnInstructionChamp() : nullptr;
        if (!instruction) continue;
        if (champ->instruction.Vue().empty()) champ->format = CMiseEnFormeCaractere(*instruction);
        champ->instruction.nAjoute(instruction->GetTexte());
    }
    CopieResultat(contenu, champ->resultat);
    return champ;
}

}  // namespace

Ref<CContenuDetache> pclDetacheContenu(const STFormatSegment& etendue) {
    INoeudDocument* noeud = etendue.element;
    if (!noeud) return nullptr;
    if (INoeudTexte* texte = noeud->pclEnTexte()) return pclDetacheTexte(*texte);
    if (IHyperlienDocument* lien = noeud->pclEnHyperlien()) {
        // A span of a range holds what the link does; that of the element alone does not.
        std::vector<STFormatSegment> enfants;
        if (etendue.contenu.empty()) enfants = ArbreSegments(*lien->pclGetElement(), etendue.debut);
        std::vector<STTexteCopie> textes;
        CopieResultat(enfants.empty() ? etendue.contenu : enfants.front().contenu, textes);
        return Cree<CChampDocument>(CopieProprietesLien(*lien), std::move(textes));
    }
    if (IObjetDessin* objet = noeud->pclEnObjetDessin()) return CDescriptionObjetDessin::pclCopieDe(*objet);
    if (auto* champ = noeud->pclGetElement()->pclEn<IChampSimple>())
        return pclDetacheChampSimple(*champ, etendue.contenu);
    if (noeud->pclEnCaractereChamp()) return pclDetacheInstruction(etendue.instruction, etendue.contenu);
    if (noeud->pclEnInstructionChamp()) return pclDetacheInstruction({&etendue, 1}, {});
    return nullptr;
}

std::vector<STTexteResultat> DecritTextes(const std::vector<STTexteCopie>& textes) {
    std::vector<STTexteResultat> description;
    description.reserve(textes.size());
    for (const STTexteCopie& morceau : textes) description.push_back({morceau.texte, &morceau.format});
    return description;
}

DescriptionContenu CCodeChamp::Decrit() const {
    return STDescriptionChamp{instruction, &format, DecritTextes(resultat)};
}

DescriptionContenu CChampDocument::Decrit() const {
    STDescriptionLien lien = m_lien;
    lien.textes = DecritTextes(m_textes);
    return lien;
}

CDescriptionObjetDessin::CDescriptionObjetDessin(Ref<CPaquetDocx> paquet, IObjetDessin& objet)
    : m_paquet(std::move(paquet)), m_objet(objet) {}

CDescriptionObjetDessin::~CDescriptionObjetDessin() = default;

Ref<CDescriptionObjetDessin> CDescriptionObjetDessin::pclCreeObjetDessinVide() {
    return pclCreeDessin(STImageAConstruire{.applique = [](IParagrapheDocument&, IObjetDessin& objet) {
        objet.SetAlignementH(EAlignementH::Absolu);
        objet.SetAlignementV(EAlignementV::Absolu);
    }});
}

Ref<CDescriptionObjetDessin> CDescriptionObjetDessin::pclCreeZoneTexte() {
    Ref<CDescriptionObjetDessin> dessin = pclCreeObjetDessinVide();
    if (dessin) dessin->Objet().pclGetElement()->pclEn<CElementWp_anchor>()->AjouteFormeTexte();
    return dessin;
}

Ref<CDescriptionObjetDessin> CDescriptionObjetDessin::pclCopieDe(IObjetDessin& source) {
    Ref<CDescriptionObjetDessin> dessin = pclCreeDessin(STImageExistante{source});
    CJournalEdition sansRetour;
    if (dessin) AcclimateDessin(sansRetour, source, dessin->Objet());
    return dessin;
}

void CDescriptionObjetDessin::Complete(CJournalEdition& journal, INoeudDocument& insere) const {
    AcclimateDessin(journal, m_objet, *insere.pclEnObjetDessin());
}

}  // namespace zo
