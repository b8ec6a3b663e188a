// document/editing/detached_content.cpp: copying content out of a document, and drawings from one part to another.
#include "document/editing/detached_content.h"

#include <new>

#include "document/editing/link_properties.h"
#include "document/visitors/copying/insertion_names.h"
#include "document/visitors/copying/relation_carrier.h"
#include "document/visitors/position_records.h"
#include "document/visitors/span_tree.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "runtime/errors/error.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// Gives the copy of a drawing what its original's part holds for it, and ids of their own to it and to the drawings
/// that it holds. The bookmarks of its text boxes are renumbered, or removed when the document has their names, as
/// those of a paste are.
void AcclimateDessin(CJournalEdition& journal, IObjetDessin& original, IObjetDessin& copie) {
    const CPartieOOXML* source = original.pclGetElement()->pclGetPartieEnglobante();
    CPartieOOXML* destination = copie.pclGetElement()->pclGetPartieEnglobante();
    if (!source || !destination) return;
    CElementOOXML& porteur = *pclPorteurDansRun(*copie.pclGetElement());
    CVisiteurReportRelations relations(*source, *destination);
    relations.Reporte(porteur);
    journal.Ajoute(relations.pclRestauration());
    RenouvelleIdentifiantsDessins(porteur);
    CRegistreNomsInsertion::AjusteEnPlace(porteur);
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

/// The texts of a field's result or of a link, those of the links and fields that it holds included, in order, and what
/// the runs show besides texts. False when a drawing could not be copied.
bool bCopieResultat(std::span<const STFormatSegment> contenu, std::vector<STTexteCopie>& resultat) {
    for (const STFormatSegment& segment : contenu) {
        INoeudTexte* texte = segment.element ? segment.element->pclEnTexte() : nullptr;
        if (texte && texte->pclGetElement()->pclEn<CTexteDeRun>()) {
            if (!texte->GetTexte().Vue().empty())
                resultat.push_back({texte->GetTexte(), CMiseEnFormeCaractere(*texte)});
        } else if (texte && texte->pclGetElement()->nGetLongueur() > 0) {
            resultat.push_back({{}, CMiseEnFormeCaractere(*texte), texte->pclGetElement()->pclClone(nullptr)});
        } else if (IObjetDessin* objet = segment.element ? segment.element->pclEnObjetDessin() : nullptr) {
            Ref<CDescriptionObjetDessin> dessin = CDescriptionObjetDessin::pclCopieDe(*objet);
            if (!dessin) return false;
            resultat.push_back({.dessin = std::move(dessin)});
        }
        if (!bCopieResultat(segment.contenu, resultat)) return false;
    }
    return true;
}

/// Null when the result could not be copied whole.
template <class Contenu>
Ref<CContenuDetache> pclAvecResultat(Ref<Contenu> copie, std::span<const STFormatSegment> contenu,
                                     std::vector<STTexteCopie>& resultat) {
    return bCopieResultat(contenu, resultat) ? std::move(copie) : nullptr;
}

/// The drawings that a run holds, in order.
void AjouteDessins(CElementOOXML& run, std::vector<IObjetDessin*>& dessins) {
    struct CVisiteurDessins final : IVisiteurDocument {
        std::vector<IObjetDessin*>& trouves;
        explicit CVisiteurDessins(std::vector<IObjetDessin*>& liste) : trouves(liste) {}
        EVisite nImage(IObjetDessin& objet) override {
            trouves.push_back(&objet);
            return EVisite::Continue;
        }
    } visiteur(dessins);
    run.vnVisiteModele2(visiteur);
}

/// Whether a run of `element`, or `element` itself when it stands in a run, holds a drawing that shows nothing to the
/// text model: one kept as it was read, such as a VML group, which no span stands for and which a copy made of the
/// spans would leave out.
bool bTientDessinSansPlace(CElementOOXML& element) {
    bool bTrouve = false;
    VisiteArbre(element, [&](CElementOOXML& enfant) {
        const CElementOOXML* parent = enfant.pclGetParent();
        if (!parent || !parent->pclEn<CElementW_r>()) return EVisite::Entre;
        switch (enfant.nGetTypeElement()) {
            case ETypeElement::W_pict:
            case ETypeElement::W_drawing:
            case ETypeElement::W_object:
            case ETypeElement::Mc_AlternateContent: {
                std::vector<IObjetDessin*> dessins;
                AjouteDessins(enfant, dessins);
                bTrouve = dessins.empty();
                return bTrouve ? EVisite::Arrete : EVisite::Continue;
            }
            default: return EVisite::Continue;
        }
    });
    return bTrouve;
}

/// The field character that a run holds, if any.
ICaractereChamp* pclCaractereDuRun(CElementOOXML& run) {
    for (const ElementPossede& enfant : run.Enfants()) {
        INoeudDocument* noeud = enfant->pclGetInterfaceModele();
        if (ICaractereChamp* caractere = noeud ? noeud->pclEnCaractereChamp() : nullptr) return caractere;
    }
    return nullptr;
}

/// Whether the runs of a complex field, from its begin character to its end, hold a drawing that shows nothing to the
/// text model. A field that goes on past its paragraph is looked at in that paragraph only, as the copy takes it.
bool bChampTientDessinSansPlace(const STFormatSegment& champ) {
    const CElementOOXML* run = champ.debutChamp ? champ.debutChamp->pclGetParent() : nullptr;
    const CElementOOXML* parent = run ? run->pclGetParent() : nullptr;
    if (!parent) return false;
    const std::span<const ElementPossede> voisins = parent->Enfants();
    size_t profondeur = 0;
    for (auto suivant = std::ranges::find(voisins, run, &ElementPossede::get) + 1; suivant != voisins.end();
         ++suivant) {
        if (const ICaractereChamp* caractere = pclCaractereDuRun(**suivant)) {
            if (caractere->genre == EGenreCaractereChamp::Debut) ++profondeur;
            if (caractere->genre == EGenreCaractereChamp::Fin && profondeur-- == 0) return false;
        }
        if (bTientDessinSansPlace(**suivant)) return true;
    }
    return false;
}

/// Gives the copies of the drawings of `textes`, which `runs` hold in the same order, what their packages hold for
/// them.
void AcclimateDessins(CJournalEdition& journal, const std::vector<STTexteCopie>& textes,
                      std::span<const ElementPossede> runs) {
    std::vector<IObjetDessin*> copies;
    for (const ElementPossede& run : runs) AjouteDessins(*run, copies);
    auto copie = copies.begin();
    for (const STTexteCopie& morceau : textes) {
        if (!morceau.dessin) continue;
        if (copie == copies.end()) return;
        AcclimateDessin(journal, morceau.dessin->Objet(), **copie++);
    }
}

Ref<CContenuDetache> pclDetacheChampSimple(IChampSimple& source, std::span<const STFormatSegment> contenu) {
    auto champ = Cree<CCodeChamp>(source.instruction);
    champ->format = CMiseEnFormeCaractere(source);
    return pclAvecResultat(champ, contenu, champ->resultat);
}

Ref<CContenuDetache> pclDetacheInstruction(std::span<const STFormatSegment> morceaux,
                                           std::span<const STFormatSegment> contenu) {
    auto champ = Cree<CCodeChamp>();
    for (const STFormatSegment& morceau : morceaux) {
        IInstructionChamp* instruction = morceau.element ? morceau.element->pclEnInstructionChamp() : nullptr;
        if (!instruction) continue;
        if (champ->instruction.Vue().empty()) champ->format = CMiseEnFormeCaractere(*instruction);
        // A piece that memory runs out for would leave the copy another field's instruction.
        if (champ->instruction.nAjoute(instruction->GetTexte()) != resultat_valeur::kOk) throw std::bad_alloc();
    }
    return pclAvecResultat(champ, contenu, champ->resultat);
}

}  // namespace

Ref<CContenuDetache> pclDetacheContenu(const STFormatSegment& etendue) {
    INoeudDocument* noeud = etendue.element;
    if (!noeud) return nullptr;
    if (INoeudTexte* texte = noeud->pclEnTexte()) return pclDetacheTexte(*texte);
    // A link or a field whose result holds a drawing that a copy would leave out is not copied: inserted, it would
    // show less than its original.
    if (IHyperlienDocument* lien = noeud->pclEnHyperlien()) {
        if (bTientDessinSansPlace(*lien->pclGetElement())) return nullptr;
        // A span of a range holds what the link does; that of the element alone does not.
        std::vector<STFormatSegment> enfants;
        if (etendue.contenu.empty()) enfants = ArbreSegments(*lien->pclGetElement(), etendue.debut);
        std::vector<STTexteCopie> textes;
        if (!bCopieResultat(enfants.empty() ? etendue.contenu : enfants.front().contenu, textes)) return nullptr;
        return Cree<CChampDocument>(CopieProprietesLien(*lien), std::move(textes));
    }
    if (IObjetDessin* objet = noeud->pclEnObjetDessin()) return CDescriptionObjetDessin::pclCopieDe(*objet);
    if (auto* champ = noeud->pclGetElement()->pclEn<IChampSimple>())
        return bTientDessinSansPlace(*noeud->pclGetElement()) ? nullptr
                                                              : pclDetacheChampSimple(*champ, etendue.contenu);
    if (noeud->pclEnCaractereChamp())
        return bChampTientDessinSansPlace(etendue) ? nullptr
                                                   : pclDetacheInstruction(etendue.instruction, etendue.contenu);
    if (noeud->pclEnInstructionChamp()) return pclDetacheInstruction({&etendue, 1}, {});
    return nullptr;
}

std::vector<STTexteResultat> DecritTextes(const std::vector<STTexteCopie>& textes) {
    std::vector<STTexteResultat> description;
    description.reserve(textes.size());
    for (const STTexteCopie& morceau : textes) {
        const CElementOOXML* contenu = morceau.contenu.get();
        if (morceau.dessin) contenu = pclPorteurDansRun(*morceau.dessin->Objet().pclGetElement());
        description.push_back({morceau.texte, &morceau.format, contenu});
    }
    return description;
}

DescriptionContenu CCodeChamp::Decrit() const {
    return STDescriptionChamp{CXString(sTenuParFichier(instruction.Vue())), &format, DecritTextes(resultat)};
}

DescriptionContenu CChampDocument::Decrit() const {
    STDescriptionLien lien = m_lien;
    lien.textes = DecritTextes(m_textes);
    return lien;
}

void CCodeChamp::Complete(CJournalEdition& journal, INoeudDocument& insere) const {
    // The result's runs, which hold nothing but what the copy describes, stand right before that of the end character.
    CElementOOXML* fin = insere.pclGetElement()->pclGetParent();
    CElementOOXML* parent = fin ? fin->pclGetParent() : nullptr;
    if (!parent) return;
    const std::span<const ElementPossede> voisins = parent->Enfants();
    const auto ici = std::ranges::find(voisins, fin, &ElementPossede::get);
    const auto nombre = std::min<ptrdiff_t>(ici - voisins.begin(), static_cast<ptrdiff_t>(resultat.size()));
    AcclimateDessins(journal, resultat, {ici - nombre, ici});
}

void CChampDocument::Complete(CJournalEdition& journal, INoeudDocument& insere) const {
    AcclimateDessins(journal, m_textes, insere.pclGetElement()->Enfants());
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
