// document/objects/formats/numbering_objects.cpp: the language's codes of a level, and the levels of a list.
#include "document/objects/formats/numbering_objects.h"

#include <algorithm>

#include "document/formats/list_definitions.h"
#include "document/undo/undo_manager.h"

namespace zo {
namespace {

using INiveau = INiveauNumerotation;

/// By the language's code.
constexpr auto kFormats = [] {
    using enum EFormatNumero;
    return std::array{NonDefini,       Decimal, RomainMajuscule,   RomainMinuscule,  LettreMajuscule,
                      LettreMinuscule, Ordinal, CardinalEnLettres, OrdinalEnLettres, Puce};
}();

constexpr int32_t kSansAlignement = -1;
constexpr int32_t kSuffixeEspace = 1;
constexpr int32_t kSuffixeTabulation = 2;
constexpr int32_t kSansSuffixe = 3;

}  // namespace

CDocNiveauNumerotationVM::CDocNiveauNumerotationVM(IDocument* document, int32_t id, int32_t indice,
                                                   Ref<CNiveauNumerotation> libre)
    : m_nIdListe(id), m_nIndice(indice), m_libre(std::move(libre)) {
    Attache(document, {});
}

int32_t CDocNiveauNumerotationVM::nGetAlignement() const {
    const std::optional<EJustification> alignement = Niveau().Lit<INiveau>(&INiveau::nGetAlignementEtiquette);
    return alignement ? static_cast<int32_t>(*alignement) : kSansAlignement;
}

/// -1 and -2 both leave the level without an alignment of its own, which reads -1: the level, like the file's lvlJc
/// that it is saved to, holds only the ten alignments, so a -2 kept apart would not outlive a save.
void CDocNiveauNumerotationVM::SetAlignement(int32_t alignement, CXError& erreur) {
    const bool bConnu = alignement >= 0 && alignement <= static_cast<int32_t>(EJustification::RepartiThai);
    if (!bEchange(Niveau(), &INiveau::nSetAlignementEtiquette,
                  bConnu ? std::optional(static_cast<EJustification>(alignement)) : std::nullopt))
        bSignaleRefus(piGetHistoire(), erreur);
}

int32_t CDocNiveauNumerotationVM::nGetFormat() const {
    const auto trouve = std::ranges::find(kFormats, Niveau().Lit<INiveau>(&INiveau::nGetFormat));
    return trouve == kFormats.end() ? 0 : static_cast<int32_t>(trouve - kFormats.begin());
}

/// What it reads, given back, leaves it as it is: a format that the language has no code for reads 0, which written
/// would leave the level without a format, and so counting in decimal, where "none" showed no number at all.
void CDocNiveauNumerotationVM::SetFormat(int32_t format, CXError& erreur) {
    if (format == nGetFormat()) return;
    if (!bEchange(Niveau(), &INiveau::nSetFormat, kFormats[format >= 0 && format < std::ssize(kFormats) ? format : 0]))
        bSignaleRefus(piGetHistoire(), erreur);
}

/// A level that sets no suffix has the file's default, a tab, which the layout draws after its label: read as nothing,
/// it would be given back as nothing, and the label would lose its tab.
int32_t CDocNiveauNumerotationVM::nGetSuffixe() const {
    switch (Niveau().Lit<INiveau>(&INiveau::nGetSuffixe)) {
        case ESuffixe::Espace: return kSuffixeEspace;
        case ESuffixe::Aucun:
        case ESuffixe::Tabulation: return kSuffixeTabulation;
        default: return kSansSuffixe;
    }
}

void CDocNiveauNumerotationVM::SetSuffixe(int32_t suffixe, CXError& erreur) {
    // What it reads, given back, leaves it as it is: a level that sets no suffix keeps setting none.
    if (suffixe == nGetSuffixe()) return;
    ESuffixe modele = ESuffixe::Rien;
    if (suffixe == kSuffixeEspace) modele = ESuffixe::Espace;
    if (suffixe == kSuffixeTabulation) modele = ESuffixe::Tabulation;
    if (!bEchange(Niveau(), &INiveau::nSetSuffixe, modele)) bSignaleRefus(piGetHistoire(), erreur);
}

void CDocNiveauNumerotationVM::vCopieDepuis(const CDocNiveauNumerotationVM& source, const STAppel&) {
    if (&source == this) return;
    // The copy before the binding: running out of memory leaves this level as it was, rather than bound to the
    // source's place with its former values. It takes what the source shows: the document's level, which another
    // object over it may have changed, where the source's own memory holds only the changes made through it.
    CNiveauNumerotation copie;
    bool bSourceTenue = false;
    {
        const CVerrouLectureDocument verrou(source.piGetHistoire());
        bSourceTenue = source.Niveau().pclGetElement() != nullptr;
        CopieNiveau(copie, *source.Niveau().piGet<INiveau>());
    }
    bool bTenu = false;
    {
        const CVerrouLectureDocument verrou(piGetHistoire());
        bTenu = Niveau().pclGetElement() != nullptr;
    }
    // Bound to a level that a document holds, it remembers that level's changes in a memory of its own: the one that
    // it had may be a level of the free-standing list that it came from, which those changes would rewrite, and undo
    // with them.
    Ref<CNiveauNumerotation> propre = m_libre;
    if (bTenu || bSourceTenue) {
        propre = Cree<CNiveauNumerotation>();
        CopieNiveau(*propre, copie);
    }
    Attache(source.piGetHistoire(), {});
    m_nIdListe = source.m_nIdListe;
    m_nIndice = source.m_nIndice;
    // The memory of a level that the document holds changes only in the steps that change the document's level: taken
    // there, the values would show once the list leaves the document, though no step gave them. A level of a list
    // that no document holds takes them, as a program builds its list.
    if (!bTenu) m_libre->Echange(copie);
    m_libre = std::move(propre);
}

void CDocNiveauNumerotationVM::InitLibre() {
    // The new level first: without memory for it, the level stays that of its list.
    Ref<CNiveauNumerotation> libre = Cree<CNiveauNumerotation>();
    Detache();
    m_nIdListe = CTableNiveaux::kSansIdentifiant;
    m_nIndice = 0;
    m_libre = std::move(libre);
}

CDocNumerotationVM::CDocNumerotationVM(IDocument& document, int32_t id) : identifiant(id) {
    Attache(&document, {});
    m_libre = pclCopieNumerotation(Liste());
}

bool CDocNumerotationVM::bTenueParLeDocument() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    return Liste().pclGetElement() != nullptr;
}

/// A free-standing list makes a level when it is asked for one, as a program builds it. One that the document holds
/// answers only the levels that it has there: a read past them would give its own copy levels that no step made, which
/// it would count, and add to a document, once the document no longer has the list.
Ref<IElementVM> CDocNumerotationVM::vpiGetItem(int64_t position, const STAppel&) {
    if (position < 0 || position >= CTableNiveaux::kNbNiveauxMax) return nullptr;
    if (position >= vnGetNombre() && bTenueParLeDocument()) return nullptr;
    const auto indice = static_cast<int32_t>(position);
    return Cree<CDocNiveauNumerotationVM>(piGetHistoire(), identifiant, indice, Ref(m_libre->pclGetNiveau(indice)));
}

EStatutVM CDocNumerotationVM::veAjoute(IElementVM& objet, uint32_t& numero, const STAppel&) {
    const auto* source = pclObjetDe<CDocNiveauNumerotationVM>(&objet);
    const auto indice = static_cast<int32_t>(vnGetNombre());
    if (!source || indice >= CTableNiveaux::kNbNiveauxMax) return EStatutVM::Refuse;
    // The document's list would not have it: the level would show only once the document no longer has the list.
    if (bTenueParLeDocument()) return EStatutVM::Indisponible;
    // The copy before the new level: running out of memory leaves the list without one.
    CNiveauNumerotation copie;
    {
        const CVerrouLectureDocument verrou(source->piGetHistoire());
        CopieNiveau(copie, *source->Niveau().piGet<INiveau>());
    }
    m_libre->pclGetNiveau(indice)->Echange(copie);
    numero = static_cast<uint32_t>(indice) + 1;
    return EStatutVM::Succes;
}

void CDocNumerotationVM::vCopieDepuis(const CDocNumerotationVM& source, const STAppel&) {
    // A copy of its own, so that renaming one list does not rename the other, made before anything changes: running out
    // of memory leaves this list as it was, rather than bound to the source with its former levels.
    Ref<CTableNiveaux> libre = pclCopieNumerotation(source.Liste());
    Attache(source.piGetHistoire(), {});
    identifiant = source.identifiant;
    m_libre = std::move(libre);
}

}  // namespace zo
