// document/objects/text/field_search.cpp: walks from the block of a position until the fields that are open there end.
#include "document/objects/text/field_search.h"

#include <functional>

#include "document/editing/field_commands.h"
#include "document/fields/switches.h"
#include "document/services.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/base_visitor.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// Finds the first field to end that touches a span and meets a condition.
class CVisiteurRechercheChamp final : public CVisiteurDocument {
public:
    using Condition = std::function<bool(const STChampSitue&)>;

    CVisiteurRechercheChamp(STEtendue cible, Condition condition) : m_cible(cible), m_condition(std::move(condition)) {}

    std::optional<STChampSitue> Execute(const CRacineHistoire& racine) {
        nParcourtDepuis(racine, m_cible.debut);
        return m_trouve ? std::move(m_trouve) : std::move(m_touche);
    }

private:
    struct STChampOuvert {
        STChampSitue champ;
        bool bDansResultat;
    };

    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override {
        if (m_ouverts.empty() && nGetPosition() > m_cible.fin) return EVisite::Arrete;
        return CVisiteurDocument::vDebutParagraphe(paragraphe);
    }
    EVisite vTexte(INoeudTexte& texte) override { return nNote(texte, nGetEnAttente()); }
    EVisite vImage(IObjetDessin& objet) override { return nNote(objet, nGetEnAttente()); }
    EVisite vDebutLien(IHyperlienDocument& lien) override {
        nNote(lien, lien.nGetLongueur());
        m_liens.push_back(m_ouverts.size());
        return EVisite::Entre;
    }
    EVisite vFinLien(IHyperlienDocument& lien) override {
        if (!m_liens.empty()) m_liens.pop_back();
        return CVisiteurDocument::vFinLien(lien);
    }
    EVisite vDebutChampSimple(IChampSimple& champ) override { return nOuvre(champ, true); }
    EVisite vFinChampSimple(IChampSimple&) override { return nFerme(); }

    EVisite vCaractereChamp(ICaractereChamp& caractere) override {
        if (caractere.genre == EGenreCaractereChamp::Debut) return nOuvre(caractere, false);
        if (caractere.genre == EGenreCaractereChamp::Fin) return nFerme();
        if (!m_ouverts.empty()) m_ouverts.back().bDansResultat = true;
        return EVisite::Continue;
    }
    /// A piece that follows the separator is part of the instruction too, as the update of fields reads it; a simple
    /// field has its instruction of its own.
    EVisite vInstructionChamp(IInstructionChamp& instruction) override {
        if (!m_ouverts.empty() && !m_ouverts.back().champ.debut->pclEn<IChampSimple>())
            m_ouverts.back().champ.morceaux.push_back(&instruction);
        return EVisite::Continue;
    }

    /// Adds to the result of the innermost field, unless a link of that result holds the element.
    EVisite nNote(INoeudDocument& element, uint32_t longueur) {
        const bool bDansUnLien = !m_liens.empty() && m_liens.back() == m_ouverts.size();
        if (m_ouverts.empty() || !m_ouverts.back().bDansResultat || bDansUnLien) return EVisite::Continue;
        STFormatSegment& segment = m_ouverts.back().champ.resultat.emplace_back();
        segment.element = &element;
        segment.debut = nGetPosition();
        segment.fin = nGetPosition() + longueur;
        return EVisite::Continue;
    }

    EVisite nOuvre(CElementChamp& debut, bool bSimple) {
        nNote(debut, 0);
        m_ouverts.push_back({{.debut = &debut, .etendue = {nGetPosition(), nGetPosition()}}, bSimple});
        return EVisite::Entre;
    }

    EVisite nFerme() {
        if (m_ouverts.empty()) return EVisite::Continue;
        STChampSitue champ = std::move(m_ouverts.back().champ);
        m_ouverts.pop_back();
        champ.etendue.fin = nGetPosition() + 1;
        if (m_cible.fin < champ.etendue.debut || m_cible.debut > champ.etendue.fin || !m_condition(champ))
            return EVisite::Continue;
        // A span that starts right after the end character only touches the field, which it is taken to be in when
        // nothing else holds it (a caret there stands at the end of the field's last line). A field that the span
        // starts in, as one that begins right there, comes first.
        if (m_cible.debut == champ.etendue.fin) {
            if (!m_touche) m_touche = std::move(champ);
            return EVisite::Continue;
        }
        m_trouve = std::move(champ);
        return EVisite::Arrete;
    }

    const STEtendue m_cible;
    const Condition m_condition;
    std::vector<STChampOuvert> m_ouverts;
    std::vector<size_t> m_liens;  ///< For each open link, the fields that were open at its start.
    std::optional<STChampSitue> m_trouve;
    std::optional<STChampSitue> m_touche;  ///< The first that the span only touches, at its end.
};

}  // namespace

CXString STChampSitue::sGetInstruction() const {
    if (const auto* simple = debut->pclEn<IChampSimple>()) return simple->instruction;
    std::u16string instruction;
    for (const IInstructionChamp* morceau : morceaux) instruction += morceau->GetTexte().Vue();
    return CXString(instruction);
}

bool STChampSitue::bEstTableDesMatieres() const {
    const CXString instruction = sGetInstruction();
    std::u16string_view code = instruction.Vue();
    // By the case of its name, as the update of fields reads it: a "toc" field is neither rebuilt nor a table.
    return LitMotInstruction(code) == u"TOC";
}

std::optional<STChampSitue> ChampDe(const IDocument& histoire, const CElementOOXML& element) {
    const IConteneurHistoire* racine = histoire.piGetRacineHistoire();
    const std::optional<uint32_t> position = racine ? racine->PositionDe(element) : std::nullopt;
    if (!position) return std::nullopt;
    const auto bLeContient = [&](const STChampSitue& champ) {
        return champ.debut == &element || std::ranges::find(champ.morceaux, &element) != champ.morceaux.end();
    };
    return CVisiteurRechercheChamp({*position, *position}, bLeContient).Execute(histoire.pclGetRacine());
}

std::optional<STChampSitue> TableDesMatieresDans(const IDocument& histoire, STEtendue etendue) {
    return CVisiteurRechercheChamp(etendue, &STChampSitue::bEstTableDesMatieres).Execute(histoire.pclGetRacine());
}

bool bEnregistreInstruction(IDocument& histoire, const STChampSitue& champ, std::u16string_view instruction) {
    // The field reads as it will once saved and read again.
    const std::u16string tenue = sTenuParFichier(instruction);
    // The results that the new instruction gives are recorded with it: an update outside the history would leave the
    // steps before it over results that it has rewritten.
    const CPorteeGroupe groupe(histoire);
    auto* simple = champ.debut->pclEn<IChampSimple>();
    if (simple ? !bEnregistre<CCommandeCodeChamp>(histoire, *simple, tenue)
               : !bEnregistre<CCommandeCodeChamp>(histoire, champ.morceaux, tenue))
        return false;
    if (const auto metAJour = ServicesDocument().metAJourChamps) metAJour(histoire, ~kChampTableDesMatieres, false);
    return true;
}

}  // namespace zo
