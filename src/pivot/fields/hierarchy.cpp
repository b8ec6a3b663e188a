// pivot/fields/hierarchy.cpp: parsing a definition text, following its links, and storing it.
#include "pivot/fields/hierarchy.h"

#include <algorithm>
#include <new>
#include <ranges>
#include <utility>

#include "pivot/fields/field.h"
#include "pivot/fields/source_kinds.h"
#include "runtime/streams/memory_stream.h"

namespace zo {
namespace {

using enum ENiveauDate;

// Splits a definition text into levels, each a description or a grouping of a date description,
// and then works on that list: it checks levels against the host's database, follows links to
// compute a value, makes fields over levels, and saves, loads and clones the whole. The list owns
// its levels through pointers, so inserting or erasing a grouping shifts indexes but leaves the
// other level objects where they are. Validation, links and values share m_piAcces, and without it
// no value can be computed. MiseAJourVersion depends on the version that bCharge recorded.
constexpr ENiveauDate kRegroupementsUsuels[] = {Semaine, Quinzaine, Mois, Trimestre, Semestre, Annee};
// The highest stored version that bCharge accepts, which is above kVersion, the one that Sauve
// writes.
constexpr uint32_t kVersionMax = 101;

}  // namespace

// The kinds are compared first because bEgal may only be given a level of the same kind.
bool bNiveauxEgaux(const CNiveauTCD& a, const CNiveauTCD& b) {
    return a.nGetGenre() == b.nGetGenre() && a.bEgal(b);
}

// A hierarchy that already has levels gives false and leaves erreur untouched. An empty text
// succeeds without making a level, so the hierarchy can still be defined afterwards.
bool CHierarchieTCD::bDefinit(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) {
    return m_niveaux.empty() && bDefinitTexte(texte, acces, erreur);
}

// A path that fails keeps the levels before it, but memory that runs out leaves the hierarchy as it was: the host may
// define one only while it has no level, and could never define one again that a shortage had left half-made.
bool CHierarchieTCD::bDefinitTexte(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) {
    // The new string is built before the member changes, so running out of memory here, outside
    // the try, needs no undoing.
    std::u16string ancienTexte = std::exchange(m_sTexte, std::u16string(texte));
    auto anciens = std::exchange(m_niveaux, {});
    IAccesDonneesHote* const ancienAcces = std::exchange(m_piAcces, acces);
    try {
        return bAnalyseTexte(erreur);
    } catch (...) {
        m_sTexte = std::move(ancienTexte);
        m_niveaux = std::move(anciens);
        m_piAcces = ancienAcces;
        throw;
    }
}

bool CHierarchieTCD::bAnalyseTexte(CXError& erreur) {
    if (m_sTexte.empty()) return true;
    for (const auto chemin : DecoupeChamps(m_sTexte, u"\t")) {
        auto nouvelle = CDescriptionChampTCD::pclCreeDescriptionChamp(chemin);
        if (!nouvelle) {
            erreur.SetErreur(EErreur::CheminChampInvalide, chemin);
            return false;
        }
        // The level joins the list before it is validated, so a description that validation
        // refuses stays as the last level, whereas a path that gives no description adds nothing.
        CDescriptionChampTCD& description = m_niveaux.emplace_back(std::move(nouvelle))->Description();
        if (!bEstSourceVM(chemin) && !bValideDescription(description, nullptr, EModeValidation::Souple, erreur))
            return false;
        if (!description.bEstDate()) continue;
        // Each grouping is appended at the current end, so the array's order becomes the level
        // order: a single date path gives seven levels, the date at 0, Semaine at 1 and on to
        // Annee at 6.
        for (const ENiveauDate niveau : kRegroupementsUsuels) InsereRegroupement(description, m_niveaux.size(), niveau);
    }
    return true;
}

// Finds the level by address, not by content, and gives the number of levels when it is not in the
// list.
size_t CHierarchieTCD::nIndice(const CNiveauTCD& niveau) const {
    return std::ranges::find(m_niveaux, &niveau, &std::unique_ptr<CNiveauTCD>::get) - m_niveaux.begin();
}

// The position must not exceed the number of levels, and the caller picks one that keeps the
// grouping behind its description. Levels from that position on move up by one.
CRegroupementDateTCD& CHierarchieTCD::InsereRegroupement(CDescriptionChampTCD& description, size_t position,
                                                         ENiveauDate niveau) {
    auto regroupement = std::make_unique<CRegroupementDateTCD>(description, niveau);
    return *(*m_niveaux.insert(m_niveaux.begin() + position, std::move(regroupement)))->pclCommeRegroupement();
}

Ref<CChampTCD> CHierarchieTCD::pclCreeChampRegroupement(CDescriptionChampTCD& description, size_t position,
                                                        ENiveauDate niveau) {
    CRegroupementDateTCD& regroupement = InsereRegroupement(description, position, niveau);
    try {
        return Cree<CChampTCD>(*this, regroupement);
    } catch (...) {
        SupprimeNiveau(regroupement);
        throw;
    }
}

// The grouping must belong to this hierarchy: for a stranger nIndice gives the end position, which
// cannot be erased. The object is destroyed, so the reference is dead on return.
void CHierarchieTCD::SupprimeNiveau(CRegroupementDateTCD& regroupement) {
    m_niveaux.erase(m_niveaux.begin() + nIndice(regroupement));
}

void CHierarchieTCD::SetAcces(IAccesDonneesHote* acces) {
    if (std::exchange(m_piAcces, acces) == acces) return;
    for (const auto& niveau : m_niveaux) {
        if (CDescriptionChampTCD* description = niveau->pclCommeDescription()) description->OublieRubrique();
    }
}

// Without a database, or when the whole text passes bEstSourceVM, the description is accepted
// unchecked. A refusal adds the full definition text to the error.
bool CHierarchieTCD::bValideDescription(CDescriptionChampTCD& description, IContexteHote* hote, EModeValidation mode,
                                        CXError& erreur) {
    if (!m_piAcces || bEstSourceVM(m_sTexte) || description.bValideDescription(*m_piAcces, hote, mode, erreur))
        return true;
    erreur.AjouteTexteDebug(m_sTexte);
    return false;
}

bool CHierarchieTCD::bValideNiveau(size_t indice, IContexteHote* hote, EModeValidation mode, CXError& erreur) {
    CDescriptionChampTCD* description = m_niveaux[indice]->pclCommeDescription();
    // A description whose item compares its values itself is not validated again, which is why
    // SetAcces has to make descriptions forget their items. The index must be in range, since it
    // is used unchecked.
    if (!description || (description->piRubrique() && description->piRubrique()->vbCompareElleMeme())) return true;
    return bValideDescription(*description, hote, mode, erreur);
}

std::optional<STLiaisonTCD> CHierarchieTCD::bGetLiaison(size_t indice) const {
    const CDescriptionChampTCD* niveau =
        indice > 0 && pclNiveau(indice) ? m_niveaux[indice]->pclCommeDescription() : nullptr;
    if (!niveau) return std::nullopt;
    // When the level before is a grouping, this takes the description it groups. With a date at 0,
    // its groupings at 1 to 6 and a description at 7, the link of level 7 starts from level 0.
    const CDescriptionChampTCD& precedent = m_niveaux[indice - 1]->Description();
    return STLiaisonTCD{niveau->sSourceEffective(), niveau->rubriqueCle, precedent.sSourceEffective(),
                        precedent.rubriqueLiaison, precedent.eTypeLiaison()};
}

bool CHierarchieTCD::bLiaisonExterne(size_t indice) const {
    const auto liaison = bGetLiaison(indice);
    try {
        // With no link, no database or no link service, the answer is true, as it is for level 0
        // and for groupings.
        IServiceLiaisons* service = liaison && m_piAcces ? m_piAcces->vpiGetServiceLiaisons() : nullptr;
        if (!service) return true;
        switch (service->veDecritLiaison(liaison->source, liaison->cle, liaison->sourcePrecedente,
                                         liaison->rubriqueLiaison)) {
            case ELiaison::Obligatoire: return false;
            // A question that could not be answered is no link that the database does not declare: it is taken as a
            // service that throws, unless memory ran out.
            case ELiaison::Echec:
                if (m_piAcces->GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
                return false;
            default: return true;
        }
    } catch (const std::bad_alloc&) {
        throw;  // A shortage is no link that must find its record: it fails the computation.
    } catch (...) {
        return false;  // The link service of some databases throws for what it cannot describe.
    }
}

// Goes from the last level back to level 0, skipping groupings. For sources A, B and C with keys
// a, b and c, stopping at A gives "C:c.B:b.A"; the source that stops the walk gets no key. If no
// source matches, every description is included, key and all.
std::u16string CHierarchieTCD::ConstruitChemin(std::u16string_view sourceArret) const {
    std::u16string chemin;
    for (const auto& niveau : m_niveaux | std::views::reverse) {
        const CDescriptionChampTCD* description = niveau->pclCommeDescription();
        if (!description) continue;
        chemin += sConcatene({chemin.empty() ? u"" : u".", description->sSourceEffective()});
        if (bMemeNom(description->sSourceEffective(), sourceArret)) break;
        chemin += u':' + description->rubriqueCle;
    }
    return chemin;
}

// A description that is not in the list gives null too, because nIndice then lies past every
// level.
CDescriptionChampTCD* CHierarchieTCD::pclDescriptionSuivante(const CDescriptionChampTCD& description) const {
    for (const auto& niveau : m_niveaux | std::views::drop(nIndice(description) + 1)) {
        if (auto* suivante = niveau->pclCommeDescription()) return suivante;
    }
    return nullptr;
}

bool CHierarchieTCD::bCalculeValeur(CNiveauTCD& niveau, CValeurVM& valeur) const {
    if (!m_piAcces) return false;
    // For a grouping the target is its description, so the result is the ungrouped date, not yet
    // the member of that level.
    const CDescriptionChampTCD& cible = niveau.Description();
    const auto bSuitLiaison = [&](const CDescriptionChampTCD& arrivee) {
        if (m_piAcces->vbSuitLiaison(arrivee.sSourceEffective(), arrivee.rubriqueLiaison, valeur)) return true;
        // A link that the database found no memory to follow is no fact without a record at its end, which would go
        // under the empty member: it fails the computation.
        if (m_piAcces->GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
        return false;
    };
    // The target must be in this hierarchy, or the walk would run out of descriptions. With A, B
    // and C and B as target, A's value is read and used to follow the link to B; the loop then
    // ends and B's own value is read below.
    for (const CDescriptionChampTCD* depart = &m_niveaux.front()->Description(); depart != &cible;) {
        const CDescriptionChampTCD& arrivee = *pclDescriptionSuivante(*depart);
        const bool bMemeEnregistrement = arrivee.bMemeEnregistrementQue(*depart);
        const bool bSuivie =
            bMemeEnregistrement ? arrivee.bLitValeur(valeur) : depart->bLitValeur(valeur) && bSuitLiaison(arrivee);
        if (!bSuivie || !pclDescriptionSuivante(arrivee)) return bSuivie;
        depart = &arrivee;
    }
    return cible.bLitValeur(valeur);
}

int32_t CHierarchieTCD::nCompareValeurs(CNiveauTCD& niveau, const CValeurVM& a, const CValeurVM& b) const {
    const CDescriptionChampTCD* description = niveau.pclCommeDescription();
    return description && description->bCompareParLaBase() ? description->nCompareParLaBase(m_piAcces, a, b)
                                                           : nCompareGenerique(a, b);
}

ETypeRubrique CHierarchieTCD::nGetTypeDernier() const {
    // A last level that is a grouping answers with the type of its date description.
    return m_niveaux.empty() ? ETypeRubrique::Inconnu : m_niveaux.back()->Description().type;
}

int32_t nCompareHierarchies(const CHierarchieTCD* a, const CHierarchieTCD* b) {
    // A null a against a real b gives 1 - 0 = 1, so the missing one sorts last; two nulls give 0.
    if (!a || !b) return !a - !b;
    const auto rang = [](const CHierarchieTCD* h) {
        // Smaller ranks come first: false for a date, then the negated depth, so 7 levels (-7)
        // precede 1 (-1). The count is widened before negation because an unsigned one would wrap.
        // The address breaks the last tie, so two distinct hierarchies never compare equal.
        return std::tuple(!bEstTypeDate(h->nGetTypeDernier()), -int64_t{h->nGetNbNiveaux()},
                          std::u16string_view(h->sGetTexte()), reinterpret_cast<uintptr_t>(h));
    };
    return (rang(a) > rang(b)) - (rang(a) < rang(b));
}

Ref<IChampTCD> CHierarchieTCD::pclCreeChamp(uint32_t indice) {
    return pclNiveau(indice) ? Cree<CChampTCD>(*this, *m_niveaux[indice]) : nullptr;
}

Ref<IChampTCD> CHierarchieTCD::pclCreeChampNiveauDate(ENiveauDate niveau) {
    if (m_niveaux.empty() || !m_niveaux.front()->bEstDate() || niveau < Annee || niveau > Personnalise) return nullptr;
    if (niveau == Jour) return pclCreeChamp(0);

    size_t place = 1;
    for (; place < m_niveaux.size(); ++place) {
        if (!m_niveaux[place]->pclCommeRegroupement()) return nullptr;
        const ENiveauDate present = m_niveaux[place]->eNiveauDate();
        if (present == niveau) return pclCreeChamp(place);
        // Groupings stand in descending enum order, so the new one goes before the first smaller
        // value. Asking for Mois in a date followed only by Annee stops at place 1 and gives date,
        // Mois, Annee.
        if (present < niveau) break;
    }
    return pclCreeChampRegroupement(m_niveaux.front()->Description(), place, niveau);
}

bool CHierarchieTCD::bEstPrefixeDe(IHierarchieTCD& autre) const {
    const auto& niveaux = autre.pGetObjet().m_niveaux;
    // When this hierarchy is the longer, take yields fewer levels and the lengths differ, giving
    // false. With no levels here, any non-empty hierarchy matches.
    return !niveaux.empty() && std::ranges::equal(m_niveaux, niveaux | std::views::take(m_niveaux.size()),
                                                  [](const auto& a, const auto& b) { return bNiveauxEgaux(*a, *b); });
}

// None when a name holds a NUL: its stored form would cut it, and the clone would name another.
Ref<IHierarchieTCD> CHierarchieTCD::pClone() const {
    CFluxMemoire flux;
    Sauve(flux);
    if (flux.TexteCoupe()) return nullptr;
    flux.Rembobine();
    auto clone = Cree<CHierarchieTCD>();
    clone->bCharge(flux);
    // What the stored form does not hold, a custom level's grouping by the host and a description's join mode, comes
    // over level by level: without it, that level would group by years, and that description join as the database
    // says.
    for (size_t i = 0; i < std::min(m_niveaux.size(), clone->m_niveaux.size()); ++i) {
        if (m_niveaux[i]->nGetGenre() == clone->m_niveaux[i]->nGetGenre())
            clone->m_niveaux[i]->ReprendNonStocke(*m_niveaux[i]);
    }
    return clone;
}

void CHierarchieTCD::Sauve(CFluxMemoire& flux) const {
    flux.EcritEntier(kVersion);
    flux.EcritChaine(m_sTexte);
    flux.EcritEntier(m_niveaux.size());
    for (const auto& niveau : m_niveaux) {
        flux.Ecrit<EGenreNiveau>(niveau->nGetGenre());
        niveau->Ecrit(flux);
    }
}

// Read apart and taken whole, so that stored bytes that fail, or memory that runs out, leave the hierarchy as it was.
bool CHierarchieTCD::bCharge(CFluxMemoire& flux) {
    const uint32_t version = flux.nLitEntier();
    if (version == 0 || version > kVersionMax) return false;
    std::u16string texte = flux.sLitChaine();
    std::vector<std::unique_ptr<CNiveauTCD>> niveaux;
    for (auto reste = flux.nLitCompte(2 * sizeof(uint32_t)).value_or(0); reste > 0; --reste) {
        const auto genre = flux.Lit<EGenreNiveau>();
        if (genre == EGenreNiveau::Description) {
            niveaux.push_back(std::make_unique<CDescriptionChampTCD>());
        } else if (genre == EGenreNiveau::Regroupement && !niveaux.empty()) {
            // A grouping cannot come first, as it needs the description of the level before it,
            // whether that level is the description itself or another grouping.
            niveaux.push_back(std::make_unique<CRegroupementDateTCD>(niveaux.back()->Description(), Annee));
        } else {
            return false;
        }
        if (!niveaux.back()->bLit(flux)) return false;
    }
    if (!flux.bOk()) return false;
    // Nothing in the hierarchy changes before this point, and the moves that follow do not throw.
    m_nVersionLue = version;
    m_sTexte = std::move(texte);
    m_niveaux = std::move(niveaux);
    return true;
}

// After the insertion level 1 is Semaine, so a second call does nothing. Call it before Sauve,
// which writes the current version and would hide that the week level is still due.
void CHierarchieTCD::MiseAJourVersion() {
    if (m_nVersionLue < kVersion && m_niveaux.size() >= 2 && m_niveaux[0]->bEstDate() &&
        m_niveaux[1]->eNiveauDate() == Quinzaine)
        InsereRegroupement(m_niveaux[0]->Description(), 1, Semaine);
}

}  // namespace zo
