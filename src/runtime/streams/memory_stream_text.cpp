// runtime/streams/memory_stream_text.cpp: the stored forms of a text in the memory stream.
#include <algorithm>

#include "runtime/containers/room.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/text/encoding.h"
#include "runtime/text/host_string.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr uint32_t kBaliseDebut = 0xF188CEFF;
constexpr uint32_t kBaliseFin = 0xE198EDFE;
/// Both tags, the size and the terminator.
constexpr uint32_t kTailleBalisage = 13;

}  // namespace

std::string CFluxMemoire::sUTF8JusquAuNul(std::u16string_view texte, std::optional<std::u16string>& coupe) {
    const size_t nul = texte.find(u'\0');
    if (nul != std::u16string_view::npos) {
        coupe.emplace(texte);
        PrevoitPlace(m_etat.textesCoupes);
    }
    return sVersUTF8(texte.substr(0, nul));
}

struct CFluxMemoire::STChaineTrouvee {
    std::string_view octets;
    size_t taille;
    bool bUTF8;

    std::u16string sTexte() const { return bUTF8 ? sDepuisUTF8(octets) : sDepuis1252(octets); }
};

void CFluxMemoire::EcritFlux(const CFluxMemoire& enregistrement) {
    // Copied, with the room to note them, before the bytes go in, so that running out of memory writes neither.
    const size_t debut = nPosition();
    std::vector<STTexteCoupe> coupes = enregistrement.m_etat.textesCoupes;
    PrevoitPlace(m_etat.textesCoupes, coupes.size());
    Ecrit(enregistrement.GetOctets());
    if (nPosition() == debut) return;
    for (STTexteCoupe& coupe : coupes) NoteTexteCoupe({debut + coupe.debut, debut + coupe.fin, std::move(coupe.texte)});
}

void CFluxMemoire::EcritChaine(std::u16string_view texte) {
    std::optional<std::u16string> coupe;
    const size_t debut = nPosition();
    EcritChaineUTF8(sUTF8JusquAuNul(texte, coupe));
    NoteTexteCoupe(coupe, debut);
}

void CFluxMemoire::EcritChaineUTF8(std::string_view utf8) {
    if (utf8.empty()) return Ecrit<uint8_t>(0);
    if (utf8.size() > kTailleStockeeMax - kTailleBalisage) LeveTailleExcessive();
    if (!bPrepareEcriture(kTailleBalisage + utf8.size())) return;
    EcritEntier(kBaliseDebut);
    EcritEntier(static_cast<uint32_t>(utf8.size()) + kTailleBalisage);
    Ecrit(EnOctets(utf8));
    Ecrit<uint8_t>(0);
    EcritEntier(kBaliseFin);
}

void CFluxMemoire::EcritChaineBrute(std::u16string_view texte) {
    std::optional<std::u16string> coupe;
    const std::string utf8 = sUTF8JusquAuNul(texte, coupe);
    const size_t debut = nPosition();
    if (!bPrepareEcriture(utf8.size() + 1)) return;
    Ecrit(EnOctets(utf8));
    Ecrit<uint8_t>(0);
    NoteTexteCoupe(coupe, debut);
}

std::optional<STChaineStockee> CFluxMemoire::bEstBlocChaine(bool bAccepteOctetNul) {
    if (!bDecode() || nReste() == 0) return std::nullopt;
    const auto reste = GetOctets().subspan(nPosition());
    if (bAccepteOctetNul && reste.front() == 0) return STChaineStockee{{}, 1};

    CLecteurOctets lecteur(reste);
    if (lecteur.Lit<uint32_t>() != kBaliseDebut) return std::nullopt;
    const auto taille = lecteur.Lit<uint32_t>();
    if (taille < kTailleBalisage + (bAccepteOctetNul ? 1 : 0)) return std::nullopt;
    const std::string_view utf8 = EnTexte(lecteur.LitOctets(taille - kTailleBalisage));
    const bool bFermee = lecteur.Lit<uint8_t>() == 0 && lecteur.Lit<uint32_t>() == kBaliseFin && lecteur.bOk();
    if (!bFermee || utf8.find('\0') != utf8.npos) return std::nullopt;
    return STChaineStockee{utf8, taille};
}

std::optional<CFluxMemoire::STChaineTrouvee> CFluxMemoire::TrouveChaine(EModeChaine mode) {
    if (!bDecode()) return std::nullopt;
    const auto reste = GetOctets().subspan(nPosition());
    if (mode != EModeChaine::Page1252 && mode != EModeChaine::UTF8) {
        if (const auto chaine = bEstBlocChaine(mode != EModeChaine::Balise)) {
            return STChaineTrouvee{chaine->utf8, chaine->taille, true};
        }
        // What opens with the tag is a damaged tagged text, not an old one.
        if (mode != EModeChaine::Defaut || CLecteurOctets(reste).Lit<uint32_t>() == kBaliseDebut) return std::nullopt;
    }
    const std::string_view octets = EnTexte(reste);
    const size_t fin = octets.find('\0');
    if (fin == octets.npos) return std::nullopt;
    return STChaineTrouvee{octets.substr(0, fin), fin + 1, mode == EModeChaine::UTF8};
}

bool CFluxMemoire::bLitChaineW(std::u16string& texte, EModeChaine mode) {
    const auto chaine = TrouveChaine(mode);
    if (!bExige(chaine.has_value())) return false;
    texte = chaine->sTexte();
    Saute(chaine->taille);
    return true;
}

std::u16string CFluxMemoire::sLitChaine(EModeChaine mode) {
    std::u16string texte;
    bLitChaineW(texte, mode);
    return texte;
}

bool CFluxMemoire::bLitChaine(CXString& texte, EModeChaine mode) {
    std::u16string lu;
    if (!bLitChaineW(lu, mode)) return false;
    texte = lu.empty() ? CXString() : CXString(lu);
    return true;
}

bool CFluxMemoire::bSauteChaine(EModeChaine mode) {
    const auto chaine = TrouveChaine(mode);
    if (chaine) Saute(chaine->taille);
    return bExige(chaine.has_value());
}

int64_t CFluxMemoire::nLitChaineVersTampon(std::span<char16_t> tampon, EModeChaine mode) {
    std::u16string texte;
    if (!bLitChaineW(texte, mode)) return -1;
    // A pair that does not fit whole is left out whole.
    CopieChaineBornee(tampon, texte);
    return std::ssize(texte) + 1;
}

int64_t CFluxMemoire::nMesureChaine(EModeChaine mode) {
    const auto chaine = TrouveChaine(mode);
    return chaine ? std::ssize(chaine->sTexte()) + 1 : -1;
}

}  // namespace zo
