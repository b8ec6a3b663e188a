// pivot/fields/description.cpp: a description's path, its check against the database, its text and its stored form.
#include "pivot/fields/description.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "pivot/fields/source_kinds.h"
#include "platform/unicode.h"
#include "runtime/streams/block.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

// Each version is named for what it added.
constexpr int32_t kVersionMin = 202;
constexpr int32_t kVersionBornes = 203;
constexpr int32_t kVersionProcedures = 204;
constexpr int32_t kVersionOrdre = 205;
constexpr int32_t kVersionAffichage = 206;
constexpr int32_t kVersionOption = 207;
constexpr int32_t kVersionMax = 299;

/// Cuts `texte` at the first `marque` from `depuis` on, and answers the number that the digits behind it make: a sign
/// or a blank there is not a part of it.
std::optional<int32_t> nCoupeSuffixe(std::u16string_view& texte, char16_t marque, size_t depuis) {
    const size_t position = texte.find(marque, depuis);
    if (position == texte.npos) return std::nullopt;
    const auto suite = texte.substr(position + 1);
    const auto chiffres = suite.substr(
        0, std::ranges::find_if_not(suite, [](char16_t c) { return bEstChiffreASCII(c); }) - suite.begin());
    const int32_t nombre = nTexteVersEntier(chiffres);
    texte = texte.substr(0, position);
    return nombre;
}

bool bTrieeParLaBase(const IRubriqueHote& rubrique) {
    constexpr uint32_t kTypesSansCollation[] = {5, 10, 12, 14, 25, 34, 37};
    const auto fichier = rubrique.vpiGetFichier();
    return fichier && std::ranges::count(kTypesSansCollation, static_cast<uint32_t>(rubrique.veGetType())) == 0 &&
           rubrique.vbEstCle() &&
           (fichier->vbIgnoreCasse() || fichier->vbIgnoreAccents() || fichier->vbIgnorePonctuation());
}

int32_t nCompareParLaVM(const CValeurVM& a, const CValeurVM& b) {
    int32_t ordre = 0;
    return bEstEchecValeur(CValeurVM::nCompare(a, b, ordre)) ? 0 : ordre;
}

}  // namespace

bool bMemeRepresentation(const CValeurVM& a, const CValeurVM& b) {
    return a.nMotType() == b.nMotType() && std::ranges::equal(a.Charge().mots, b.Charge().mots);
}

CValeurVM CopieValeur(const CValeurVM& valeur) {
    if (valeur.nMotType() != static_cast<uint16_t>(ETypeVM::Reel64)) return valeur;
    // A copy takes the number's bytes alone; the rest of its payload stays clear.
    STChargeValeur charge;
    charge.Ecrit(valeur.Charge().Lit<double>());
    return CValeurVM::Adopte(ETypeVM::Reel64, charge);
}

void CopieValeurVers(const CValeurVM& valeur, CValeurVM& cible) {
    if (valeur.nMotType() != static_cast<uint16_t>(ETypeVM::Reel64)) {
        cible = valeur;
        return;
    }
    cible.SetType(ETypeVM::Reel64, true);
    cible.SetDrapeaux(0);
    STChargeValeur charge;
    charge.Ecrit(valeur.Charge().Lit<double>());
    cible.Charge() = charge;
}

int32_t nCompareGenerique(const CValeurVM& a, const CValeurVM& b) {
    if (bMemeRepresentation(a, b)) return 0;
    const auto texteA = a.VueTexteA();
    const auto texteB = texteA ? b.VueTexteA() : std::nullopt;
    if (!texteB) return nCompareParLaVM(a, b);
    const auto ordre = nCompareOctetsASCII(*texteA, *texteB);
    return ordre ? *ordre : nCompareParLaVM(a, b);
}

std::optional<int32_t> nCompareOctetsASCII(std::string_view a, std::string_view b) {
    // Eight bytes at a time while they are alike, as long texts mostly begin.
    const size_t commun = std::min(a.size(), b.size());
    size_t i = 0;
    for (uint64_t motA, motB; i + sizeof(uint64_t) <= commun; i += sizeof(uint64_t)) {
        std::memcpy(&motA, a.data() + i, sizeof(uint64_t));
        std::memcpy(&motB, b.data() + i, sizeof(uint64_t));
        if (motA != motB) break;
    }
    while (i < commun && a[i] == b[i]) ++i;
    const uint8_t octetA = i == a.size() ? 0 : a[i];
    const uint8_t octetB = i == b.size() ? 0 : b[i];
    constexpr uint8_t kHorsASCII = 0x80;
    if ((octetA | octetB) & kHorsASCII) return std::nullopt;
    // A text that ends where the other goes on comes first, even when the other goes on with a zero byte: the end read
    // as a zero would make them equal, and the order of three texts that begin alike would no longer hold.
    if (i == commun) return (a.size() > b.size()) - (a.size() < b.size());
    return (octetA > octetB) - (octetA < octetB);
}

STApercuTexte STApercuTexte::De(const CValeurVM& valeur) {
    const auto texte = valeur.VueTexteA();
    if (!texte) return {};
    // A zero byte would read as the end, and a byte past ASCII leaves the order to the VM.
    STApercuTexte apercu{.taille = static_cast<uint32_t>(std::min<size_t>(texte->size(), kAucun - 1))};
    if (std::endian::native == std::endian::little && texte->size() >= kOctets) {
        // The eight bytes at once: none may be zero or have its high bit set.
        uint64_t octets;
        std::memcpy(&octets, texte->data(), kOctets);
        constexpr uint64_t kUns = 0x0101010101010101ULL, kHauts = 0x8080808080808080ULL;
        if ((octets & kHauts) != 0 || ((octets - kUns) & ~octets & kHauts) != 0) return {};
        apercu.debut = __builtin_bswap64(octets);
        return apercu;
    }
    for (size_t i = 0; i < kOctets; ++i) {
        const auto octet = i < texte->size() ? static_cast<uint8_t>((*texte)[i]) : uint8_t{0};
        if (i < texte->size() && (octet == 0 || octet >= 0x80)) return {};
        apercu.debut = apercu.debut << 8 | octet;
    }
    return apercu;
}

std::unique_ptr<CDescriptionChampTCD> CDescriptionChampTCD::pclCreeDescriptionChamp(std::u16string_view chemin) {
    enum { kSource, kRubrique, kLiaison, kCle, kLibelle, kNbParties };
    auto parties = DecoupeChamps(chemin, bEstSourceVM(chemin) ? u";" : u".");
    if (parties.size() <= kLiaison || parties[kSource].empty()) return nullptr;
    parties.resize(kNbParties);

    auto description = std::make_unique<CDescriptionChampTCD>();
    std::u16string_view nom = parties[kRubrique];
    description->libelle = parties[kLibelle].empty() ? nom : parties[kLibelle];
    description->indice = nCoupeSuffixe(nom, u'[', 0).value_or(IRubriqueHote::kSansIndice);
    description->type = static_cast<ETypeRubrique>(nCoupeSuffixe(nom, u':', 1).value_or(0));
    description->source = parties[kSource];
    description->rubrique = nom;
    description->rubriqueLiaison = parties[kLiaison];
    description->rubriqueCle = parties[kCle];
    return description;
}

bool CDescriptionChampTCD::bValideDescription(IAccesDonneesHote& acces, IContexteHote* hote, EModeValidation mode,
                                              CXError& erreur) {
    if (hote) m_sSourceResolue = sNomResolu(hote, source);
    const std::u16string& fichier = sSourceEffective();
    if (!rubriqueLiaison.empty()) {
        if (const auto liaison = acces.vpiDecritRubrique(fichier, rubriqueLiaison)) {
            m_eTypeLiaison = liaison->veGetType();
        } else if (acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante) {
            // Its type tells whether the facts whose link is empty are left out: a link without one would keep them.
            throw std::bad_alloc();
        }
    }

    const std::u16string& nom = sRubriqueEffective();
    if (nom.empty()) {
        if (mode == EModeValidation::RubriqueRequise) erreur.SetErreur(EErreur::RubriqueManquante, fichier);
        return mode != EModeValidation::RubriqueRequise;
    }
    if (auto trouvee = acces.vpiDecritRubrique(fichier, nom)) {
        type = trouvee->veGetType();
        m_bComparaisonGenerique = !bTrieeParLaBase(*trouvee);
        m_piRubrique = std::move(trouvee);
        return true;
    }
    // An item that the database found no memory to look for is no item that it lacks.
    if (acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    // The one found before is of another source, which the level no longer reads.
    m_piRubrique = nullptr;
    if (mode == EModeValidation::RubriqueLibre && bSourceSansControle(acces, fichier)) {
        m_bComparaisonGenerique = true;
        return true;
    }
    erreur.SetErreur(EErreur::RubriqueInconnue, nom, fichier);
    return false;
}

int32_t CDescriptionChampTCD::nCompareParLaBase(IAccesDonneesHote* acces, const CValeurVM& a,
                                                const CValeurVM& b) const {
    if (m_piRubrique && m_piRubrique->vbCompareElleMeme()) return m_piRubrique->vnCompare(a, b);
    const auto ordre = acces ? acces->vnCompare(sSourceEffective(), sRubriqueEffective(), a, b) : std::nullopt;
    return ordre ? *ordre : nCompareParLaVM(a, b);
}

bool CDescriptionChampTCD::bLitLibelle(IAccesDonneesHote& acces, CValeurVM& valeur) const {
    const auto rubriqueLibelle = acces.vpiDecritRubrique(sSourceEffective(), libelle);
    // Told at once: the search has an outcome of its own.
    if (!rubriqueLibelle && acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    if (!acces.vbCherche(sSourceEffective(), sRubriqueEffective(), valeur)) return false;
    if (acces.vbEstTrouve(sSourceEffective())) return rubriqueLibelle && rubriqueLibelle->vbLitValeur(valeur);
    // A "not found" that leaves an error is a question that failed: its member may well have a record.
    if (acces.GetErreur().bEnErreur()) return false;
    valeur = CValeurVM::TexteA("###");
    return true;
}

std::u16string CDescriptionChampTCD::Formate(const CValeurVM& membre, IServiceFormat* format) {
    CValeurVM valeur = membre;
    IAccesDonneesHote* acces = format ? format->vpiGetAcces() : nullptr;
    if (acces && !libelle.empty() && libelle != rubrique && !bLitLibelle(*acces, valeur)) {
        // A caption that the database found no memory to read is made at the next asking, not kept as the member's
        // own text, which the field's display texts would hold for good.
        if (acces->GetErreur().eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
        valeur = membre;
    }

    const std::u16string texte(valeur.sEnChaine());
    if (bEstDate()) return AppliqueMasque(texte, masque.empty() ? kMasqueDateSysteme : masque, format);
    return format && !masque.empty() && bEstNombre(valeur) ? format->vsFormateNombre(texte, masque) : texte;
}

bool CDescriptionChampTCD::bEgal(const CNiveauTCD& autre) const {
    const auto identite = [](const CDescriptionChampTCD& d) {
        return std::tie(d.source, d.rubrique, d.bCroissant, d.indice, d.rubriqueLiaison, d.rubriqueCle);
    };
    return identite(*this) == identite(static_cast<const CDescriptionChampTCD&>(autre));
}

void CDescriptionChampTCD::Ecrit(CFluxMemoire& flux) const {
    flux.Ecrit<int32_t>(kVersionOption);
    const CEcritureBloc bloc(flux);
    flux.EcritChaine(source);
    flux.EcritChaine(rubrique);
    flux.Ecrit<int32_t>(indice);
    flux.EcritChaine(rubriqueCle);
    flux.EcritChaine(rubriqueLiaison);
    flux.Ecrit<ETypeRubrique>(type);
    flux.EcritEntier(m_bComparaisonGenerique);
    flux.EcritChaine(libelle);
    flux.EcritChaine(masque);
    EcritBornes(flux);
    procedureCle.Ecrit(flux);
    procedureSelection.Ecrit(flux);
    flux.EcritEntier(bCroissant);
    procedureAffichage.Ecrit(flux);
    flux.EcritEntier(option);
}

// A record that fails, or memory that runs out while it is read, leaves the level as it was; a record read whole
// replaces what it stores, and the level is checked against the database again.
bool CDescriptionChampTCD::bLit(CFluxMemoire& flux) {
    CDescriptionChampTCD lu;
    if (!lu.bLitNouveau(flux)) return false;
    AdopteStocke(std::move(lu));
    source = std::move(lu.source);
    rubrique = std::move(lu.rubrique);
    indice = lu.indice;
    rubriqueCle = std::move(lu.rubriqueCle);
    rubriqueLiaison = std::move(lu.rubriqueLiaison);
    type = lu.type;
    m_bComparaisonGenerique = lu.m_bComparaisonGenerique;
    libelle = std::move(lu.libelle);
    procedureCle.Reprend(std::move(lu.procedureCle));
    procedureSelection.Reprend(std::move(lu.procedureSelection));
    m_sSourceResolue.clear();
    m_eTypeLiaison = ETypeRubrique::Inconnu;
    m_piRubrique = nullptr;
    return true;
}

bool CDescriptionChampTCD::bMemeEnregistrementQue(const CDescriptionChampTCD& precedente) const {
    const auto& memo = m_memeEnregistrement;
    if (!memo || memo->cle != rubriqueCle || memo->liaisonPrecedente != precedente.rubriqueLiaison ||
        memo->source != sSourceEffective() || memo->sourcePrecedente != precedente.sSourceEffective()) {
        const bool bMeme = bMemeNom(precedente.rubriqueLiaison, rubriqueCle) &&
                           bMemeNom(precedente.sSourceEffective(), sSourceEffective());
        m_memeEnregistrement = STMemeEnregistrement{sSourceEffective(), rubriqueCle, precedente.sSourceEffective(),
                                                    precedente.rubriqueLiaison, bMeme};
    }
    return memo->bMeme;
}

// The record of a description has no place for its join mode: stored definitions and the peers that read them know the
// record as it is, and a level read back from it joins in the automatic mode.
void CDescriptionChampTCD::ReprendNonStocke(const CNiveauTCD& modele) {
    jointure = static_cast<const CDescriptionChampTCD&>(modele).jointure;
}

bool CDescriptionChampTCD::bLitNouveau(CFluxMemoire& flux) {
    const auto version = flux.Lit<int32_t>();
    if (version < kVersionMin || version > kVersionMax) return false;
    CLectureBloc bloc(flux, ETailleBloc::Facultative);

    source = flux.sLitChaine();
    rubrique = flux.sLitChaine();
    indice = flux.Lit<int32_t>();
    rubriqueCle = flux.sLitChaine();
    rubriqueLiaison = flux.sLitChaine();
    type = flux.Lit<ETypeRubrique>();
    m_bComparaisonGenerique = flux.nLitEntier() != 0;
    libelle = flux.sLitChaine();
    masque = flux.sLitChaine();
    if (version >= kVersionBornes) LitBornes(flux);
    if (version >= kVersionProcedures && !(procedureCle.bLit(flux) && procedureSelection.bLit(flux))) return false;
    bCroissant = version < kVersionOrdre || flux.nLitEntier() != 0;
    if (version >= kVersionAffichage && !procedureAffichage.bLit(flux)) return false;
    if (version >= kVersionOption) option = flux.nLitEntier();
    return bloc.bTermine();
}

}  // namespace zo
