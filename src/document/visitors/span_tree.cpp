// document/visitors/span_tree.cpp: nests the spans of links and fields.
#include "document/visitors/span_tree.h"

#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"

namespace zo {
namespace {

/// A tree is copied and destroyed recursively.
constexpr size_t kProfondeurChampsMax = 64;

// A visitor of its own walks the children, with its own stack of fields, so a field character
// inside a link or simple field neither opens nor closes a level of the caller.
std::vector<STFormatSegment> SegmentsDesEnfants(const CElementOOXML& element, uint32_t position) {
    CVisiteurArbreSegments visiteur(position);
    element.vnVisiteEnfantsModele2(visiteur);
    return visiteur.DeplaceSegments();
}

}  // namespace

std::vector<STFormatSegment> ArbreSegments(CElementOOXML& element, uint32_t position) {
    CVisiteurArbreSegments visiteur(position);
    element.vnVisiteModele2(visiteur);
    return visiteur.DeplaceSegments();
}

STFormatSegment& CVisiteurArbreSegments::Ajoute(INoeudDocument& element, uint32_t longueur) {
    // The innermost open field takes the segment, in its instruction before the separator and in
    // its content after it; with no field open, it goes to the root.
    std::vector<STFormatSegment>* liste = &m_racine;
    if (!m_champs.empty()) {
        const auto& [champ, bDansResultat] = m_champs.back();
        liste = bDansResultat ? &champ->contenu : &champ->instruction;
    }
    STFormatSegment& segment = liste->emplace_back();
    segment.element = &element;
    segment.debut = nGetPosition();
    segment.fin = nGetPosition() + longueur;
    return segment;
}

EVisite CVisiteurArbreSegments::vTexte(INoeudTexte& texte) {
    Ajoute(texte, nGetEnAttente());
    return EVisite::Continue;
}

EVisite CVisiteurArbreSegments::vImage(IObjetDessin& objet) {
    Ajoute(objet, nGetEnAttente());
    return EVisite::Continue;
}

EVisite CVisiteurArbreSegments::vDebutLien(IHyperlienDocument& lien) {
    // The reference stays valid while the children are walked, since they fill another visitor's
    // list. `Continue` rather than `Entre` keeps this walk from entering them a second time.
    Ajoute(lien, lien.nGetLongueur()).contenu = SegmentsDesEnfants(lien, nGetPosition());
    return EVisite::Continue;
}

EVisite CVisiteurArbreSegments::vDebutChampSimple(IChampSimple& champ) {
    Ajoute(champ, 0).contenu = SegmentsDesEnfants(champ, nGetPosition());
    return EVisite::Continue;
}

EVisite CVisiteurArbreSegments::vCaractereChamp(ICaractereChamp& caractere) {
    if (caractere.genre == EGenreCaractereChamp::Debut) {
        // With 64 fields open, the next one is only counted, and its texts join the content or
        // instruction of the 64th.
        if (m_champs.size() == kProfondeurChampsMax) {
            ++m_nChampsIgnores;
        } else {
            m_champs.push_back({&Ajoute(caractere, 0), false});
            m_champs.back().champ->debutChamp = &caractere;
        }
    } else if (m_nChampsIgnores > 0) {
        // Ignored fields are the innermost, so separators and ends are theirs until the count is
        // back to 0. Only an end lowers it; otherwise a separator would turn the 64th field to its
        // result too early.
        m_nChampsIgnores -= caractere.genre == EGenreCaractereChamp::Fin;
    } else if (caractere.genre == EGenreCaractereChamp::Separateur && !m_champs.empty()) {
        m_champs.back().champ->separateurChamp = &caractere;
        m_champs.back().bDansResultat = true;
    } else if (caractere.genre == EGenreCaractereChamp::Fin && !m_champs.empty()) {
        // The end is recorded before the level goes. An end with no open field changes nothing,
        // and a field that never ends keeps its segment without `finChamp`.
        m_champs.back().champ->finChamp = &caractere;
        m_champs.pop_back();
    }
    return EVisite::Continue;
}

EVisite CVisiteurArbreSegments::vInstructionChamp(IInstructionChamp& instruction) {
    if (m_champs.size() == 1 && !m_champs.back().bDansResultat) Ajoute(instruction, 0);
    return EVisite::Continue;
}

}  // namespace zo
