// document/formats/paragraph_layouts.cpp: reads and changes the layout of a paragraph, a style or a list level.
#include "document/formats/paragraph_layouts.h"

#include <array>
#include <cmath>

#include "document/formats/paragraph_edits.h"
#include "document/locks.h"
#include "document/undo/undo_manager.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/formatting/paragraph_values.h"
#include "ooxml/wordml/properties/border.h"
#include "runtime/errors/error.h"
#include "runtime/geometry/millimetres.h"
#include "runtime/values/listened_value.h"

namespace zo {
namespace {

using Code = EValeurParagraphe;

constexpr float kMilliemesParLigne = 1000;
/// What a file counts a multiple of lines in.
constexpr int32_t kPartsParLigne = 240;

bool bEnLignes(const IFormatParagraphe& format, Code code) {
    return code == Code::Interligne && format.nGetRegleInterligne() == ERegleInterligne::Proportionnelle;
}

int32_t nLongueurDe(const IFormatParagraphe& format, Code code) {
    if (bEnLignes(format, code)) return nTronque<int32_t>(format.fGetInterligneMultiple() * kMilliemesParLigne);
    return std::get<int32_t>(format.GetValeurParagraphe(code));
}

/// The multiple of lines that `milliemes` stands for. Of the 240ths of a line that a file holds, the one above the
/// value is taken when it reads as the same thousandths: a value read on one paragraph and given to another is then the
/// other's as it is the first's, where dropping the fraction would take it a 240th lower.
float fLignesDe(int32_t milliemes) {
    const float lignes = static_cast<float>(milliemes) / kMilliemesParLigne;
    const float suivante = static_cast<float>(std::trunc(static_cast<double>(lignes) * kPartsParLigne) + 1) /
                           static_cast<float>(kPartsParLigne);
    return nTronque<int32_t>(suivante * kMilliemesParLigne) == milliemes ? suivante : lignes;
}

/// What a length reads back as once the properties of a document keep it, in twips or 240ths of a line, as they write
/// each: one that comes to what they have is the one they have, and changes nothing. A format outside a document keeps
/// it as given.
int32_t nLongueurGardee(const IFormatParagraphe& format, Code code, int32_t longueur) {
    if (!dynamic_cast<const CElementOOXML*>(&format)) return longueur;
    // A multiple of lines is kept in 240ths of a line, and read in thousandths.
    if (bEnLignes(format, code)) return nTronque<int32_t>(fInterligneGarde(fLignesDe(longueur)) * kMilliemesParLigne);
    switch (code) {
        case Code::EspaceAvant:
        case Code::EspaceApres: return nMicronsEnTwipsEntiers(std::max(longueur, 0));
        // A hanging indent keeps its size apart from its sign.
        case Code::RetraitPremiereLigne: {
            const int64_t twips = nMicronsVersTwips(std::abs(int64_t{longueur}));
            return nTwipsVersMicrons(longueur < 0 ? -twips : twips);
        }
        default: return nMicronsEnTwipsEntiers(longueur);
    }
}

/// A level writes even the value in force while it does not set that group, as it then hides the paragraph style's.
bool bDoitFixer(bool bNiveau, const IFormatParagraphe& format, Code code) {
    return bNiveau && !std::get<bool>(format.GetValeurParagraphe(*DrapeauDe(code)));
}

}  // namespace

int32_t CMiseEnPageDoc::nGetLongueur(Code code) const {
    return m_cible.Lit<IFormatParagraphe>([&](const IFormatParagraphe& format) { return nLongueurDe(format, code); });
}

void CMiseEnPageDoc::SetLongueur(Code code, int32_t longueur) {
    m_cible.bModifie<IFormatParagraphe>([=, bNiveau = m_cible.bEstNiveau()](CJournalEdition& journal,
                                                                            IFormatParagraphe& format) {
        const int32_t gardee = nLongueurGardee(format, code, longueur);
        if (nLongueurDe(format, code) == gardee && !bDoitFixer(bNiveau, format, code) && !format.bLongueurMasquee(code))
            return;
        if (!bEnLignes(format, code)) return EcritParagraphe(journal, format, code, longueur);
        EcritParagraphe(journal, format, Code::InterligneMultiple, fLignesDe(longueur));
    });
}

void CMiseEnPageDoc::Modifie(Code code, ValeurParagraphe valeur) {
    m_cible.bModifie<IFormatParagraphe>(
        [=, bNiveau = m_cible.bEstNiveau()](CJournalEdition& journal, IFormatParagraphe& format) {
            if (format.GetValeurParagraphe(code) != valeur || bDoitFixer(bNiveau, format, code))
                EcritParagraphe(journal, format, code, valeur);
        });
}

ERegleInterligne CMiseEnPageDoc::nGetRegleInterligne() const {
    return m_cible.Lit<IFormatParagraphe>(&IFormatParagraphe::nGetRegleInterligne);
}

std::optional<EAlignementParagraphe> CMiseEnPageDoc::vGetAlignement() const {
    return m_cible.Lit<IFormatParagraphe>(
        [](const IFormatParagraphe& format) { return std::optional(format.nGetAlignement()); });
}

CXString CMiseEnPageDoc::sGetStyleParagraphe() const {
    return m_cible.Lit<IFormatParagraphe>(&IFormatParagraphe::GetStyleParagraphe);
}

// Borders.

void CMiseEnPageDoc::vLitDecor(const std::function<void(const IBorduresEtOmbrage&)>& lit) const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    if (const auto* format = m_cible.piGet<IFormatParagraphe>()) lit(*format);
}

uint32_t CMiseEnPageDoc::nGetEspacementBordure(ECoteBordure cote) const {
    uint32_t espace = 0;
    vLitDecor([&](const IBorduresEtOmbrage& decor) {
        if (const IBordure* bordure = decor.piGetBordure(cote)) espace = bordure->nGetEspace();
    });
    return espace;
}

void CMiseEnPageDoc::SetEspacementBordure(ECoteBordure cote, uint32_t espace) {
    if (m_cible.bEstNiveau()) return;
    m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        const IBordure* actuelle = format.piGetBordure(cote);
        // A border keeps the distance in whole points: one that comes to those that it has changes nothing.
        if (!actuelle || actuelle->nGetEspace() == nEspaceBordureGarde(espace)) return;
        PrepareBordures(journal, format);
        format.piCreeBordure(cote)->SetEspace(espace);
    });
}

void CMiseEnPageDoc::vLitBordures(ICadreVM& cadre) const {
    // The frame's listeners are told once the lock is released.
    const CMiseAJourValeur miseAJour(cadre);
    vLitDecor([&](const IBorduresEtOmbrage& decor) { LitBordures(decor, cadre); });
}

std::optional<STBordures> CMiseEnPageDoc::Bordures() const {
    std::optional<STBordures> bordures;
    vLitDecor([&](const IBorduresEtOmbrage& decor) { bordures = BorduresDe(decor); });
    return bordures;
}

void CMiseEnPageDoc::vSetBordures(const STBordures& bordures) {
    if (m_cible.bEstNiveau()) return;
    m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        PrepareBordures(journal, format);
        EcritBordures(format, bordures);
    });
}

// Shading.

std::optional<ValeurFond> CMiseEnPageDoc::vGetFond() const {
    std::optional<ValeurFond> fond;
    vLitDecor([&](const IBorduresEtOmbrage& decor) { fond.emplace(FondDe(decor.piGetOmbrage())); });
    return fond;
}

std::optional<CCouleur> CMiseEnPageDoc::vGetRemplissage() const {
    std::optional<CCouleur> couleur;
    vLitDecor([&](const IBorduresEtOmbrage& decor) { couleur = RemplissageDe(decor.piGetOmbrage()); });
    return couleur;
}

void CMiseEnPageDoc::vModifieOmbrage(EditionTrame edition) {
    if (m_cible.bEstNiveau()) return;
    m_cible.bModifie<IFormatParagraphe>([=](CJournalEdition& journal, IFormatParagraphe& format) {
        if (!edition.bUtile(format.piGetOmbrage())) return;
        PrepareOmbrage(journal, format);
        format.SetOmbrageDefini(true);
        edition.ecrit(*format.piGetOmbrage());
    });
}

void CMiseEnPageDoc::vLitFond(IFondVM& fond) const {
    if (const std::optional<ValeurFond> valeur = vGetFond()) LitFond(*valeur, fond);
}

void CMiseEnPageDoc::SetFond(const ValeurFond& fond) {
    vModifieOmbrage({[](const ITrame*) { return true; }, [=](ITrame& trame) { EcritFond(trame, fond); }});
}

void CMiseEnPageDoc::SetCouleurOmbrage(CCouleur couleur) {
    // A shading whose pattern is "nil" shows its fill on a run and on a paragraph that shows a border, but not on a
    // cell or on a paragraph that shows none, and a reader of the file may take it for no shading at all: setting the
    // colour that it holds gives it the pattern "clear", under which every one shows that colour.
    const auto bUtile = [=](const ITrame* trame) {
        return RemplissageDe(trame).value_or(kCouleurAutomatique) != couleur ||
               (trame && trame->nGetMotif() == EMotifTrame::Nul);
    };
    vModifieOmbrage({bUtile, [=](ITrame& trame) {
                         if (trame.nGetMotif() == EMotifTrame::Nul) trame.SetMotif(EMotifTrame::Transparent);
                         trame.SetRemplissage(couleur);
                     }});
}

// Copying.

bool CMiseEnPageDoc::bCopieDepuis(const CMiseEnPageDoc& source, CXError& erreur) {
    // Read before this document is held: the source may lie in another, whose writer may be waiting to read this one.
    constexpr Code kLongueurs[] = {Code::Interligne,   Code::RetraitGauche, Code::RetraitPremiereLigne,
                                   Code::RetraitDroit, Code::EspaceAvant,   Code::EspaceApres};
    constexpr ECoteBordure kCotes[] = {ECoteBordure::Haut, ECoteBordure::Gauche, ECoteBordure::Bas,
                                       ECoteBordure::Droite};
    const bool bParagraphe = source.m_cible.bExiste<IFormatParagraphe>();
    const ERegleInterligne regle = bParagraphe ? source.nGetRegleInterligne() : ERegleInterligne{};
    std::array<int32_t, std::size(kLongueurs)> longueurs{};
    for (size_t i = 0; bParagraphe && i < longueurs.size(); ++i) longueurs[i] = source.nGetLongueur(kLongueurs[i]);
    // A multiple of lines goes as it stands: in thousandths, it would lose the 240ths of a line that a file holds.
    const std::optional<float> lignes =
        bParagraphe && regle == ERegleInterligne::Proportionnelle
            ? std::optional(source.m_cible.Lit<IFormatParagraphe>(&IFormatParagraphe::fGetInterligneMultiple))
            : std::nullopt;
    const std::optional<EAlignementParagraphe> alignement = source.vGetAlignement();
    const std::optional<STBordures> bordures = source.Bordures();
    std::array<uint32_t, std::size(kCotes)> espacements{};
    for (size_t i = 0; bordures && i < espacements.size(); ++i)
        espacements[i] = source.nGetEspacementBordure(kCotes[i]);
    const std::optional<ValeurFond> fond = source.vGetFond();
    // Runs of a range that share a shading but not its fill give none: the target keeps its own.
    const std::optional<CCouleur> remplissage =
        fond && *fond ? source.vGetRemplissage() : std::optional(kCouleurAutomatique);

    // The layout of a style of its own takes them as a whole, as no history groups them.
    bool bPermise = true;
    m_cible.EnUneFois([&] {
        // Held from the check to the last change, so that no step of another thread, such as the layout's, joins the
        // group, and that no other thread changes in between what a side holds.
        const CVerrouEcritureDocument verrou(piGetHistoire());
        // A width or a distance that a file gave the source past what a border keeps is given back to it alone.
        if (bordures && !bEpaisseursEnregistrables(*bordures, Bordures(), erreur)) {
            bPermise = false;
            return;
        }
        for (size_t i = 0; bordures && i < espacements.size(); ++i) {
            if (bEspaceBordurePermis(espacements[i]) || nGetEspacementBordure(kCotes[i]) == espacements[i]) continue;
            erreur.SetErreur(EErreur::ValeurInvalide, dEnMillimetres(espacements[i]));
            bPermise = false;
            return;
        }
        const CPorteeGroupe groupe(piGetHistoire());
        if (bParagraphe) {
            SetRegleInterligne(regle);
            for (size_t i = 0; i < longueurs.size(); ++i) {
                if (kLongueurs[i] == Code::Interligne && lignes) {
                    Modifie(Code::InterligneMultiple, *lignes);
                } else {
                    SetLongueur(kLongueurs[i], longueurs[i]);
                }
            }
        }
        if (alignement) vSetAlignement(*alignement);
        if (bordures) {
            if (bordures != Bordures()) vSetBordures(*bordures);
            for (size_t i = 0; i < espacements.size(); ++i) SetEspacementBordure(kCotes[i], espacements[i]);
        }
        if (!fond) return;
        const bool bAutreRemplissage = remplissage && *remplissage != vGetCouleurOmbrage();
        if (fond == vGetFond() && !bAutreRemplissage) return;
        if (remplissage) SetCouleurOmbrage(*remplissage);
        SetFond(fond->value_or(STMotifFond()));
    });
    return bPermise;
}

}  // namespace zo
