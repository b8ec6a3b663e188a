// ooxml/wordml/properties/paragraph_properties.cpp: w:pPr as XML, and what it defines.
#include "ooxml/wordml/properties/paragraph_properties.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

using Para = CElementW_pPr;
using Cadre = STCadreParagraphe;
using Espacement = STEspacementParagraphe;
using Retrait = STRetraitParagraphe;

// Maps w:pPr between XML and the fields of its element through constant tables: words to enum
// values, attributes to the records of w:framePr, w:spacing and w:ind, and children to fields, all
// reached from the schema. The rest works on those fields: it turns negative first-line and
// hanging indents into positive ones, folds a repeated child into the first, fills the gaps of one
// w:pPr from another, and tells whether a property is set here or must be sought in what is
// inherited. The setters signal the change that they make.
constexpr auto kLettrines = Vocabulaire(ELettrine::Aucune, {"none", "drop", "margin"});
// Words pair with enum values by position, counting from the value given first: "around" is third,
// so it is Autour. Keep both orders in step. NonDefini comes before the first value and has no
// word.
constexpr auto kHabillages =
    Vocabulaire(EHabillageCadre::Auto, {"auto", "notBeside", "around", "tight", "through", "none"});
constexpr auto kReglesInterligne = Vocabulaire(ERegleInterligne::Exacte, {"exact", "atLeast", "auto"});

// The value in each SaufSi is the default of that field in STCadreParagraphe, 1 for the lines and
// 0 for the lengths, so change the two together.
constexpr STAttribut kAttributsCadre[] = {
    Attribut<&Cadre::lettrine, kLettrines>("w:dropCap"),
    Attribut<&Cadre::lignes>("w:lines").SaufSi(1),
    Attribut<&Cadre::largeur, kTwips>("w:w").SaufSi(0),
    Attribut<&Cadre::habillage, kHabillages>("w:wrap"),
    Attribut<&Cadre::hauteur, kTwips>("w:h").SaufSi(0),
    Attribut<&Cadre::espaceH, kTwips>("w:hSpace").SaufSi(0),
    Attribut<&Cadre::ancrageH, kAncragesCadre>("w:hAnchor"),
    Attribut<&Cadre::regleHauteur, kReglesHauteur>("w:hRule"),
    Attribut<&Cadre::espaceV, kTwips>("w:vSpace").SaufSi(0),
    Attribut<&Cadre::ancrageV, kAncragesCadre>("w:vAnchor"),
    Attribut<&Cadre::x, kTwips>("w:x").SaufSi(0),
    Attribut<&Cadre::alignementX, kAlignementsXCadre>("w:xAlign"),
    Attribut<&Cadre::y, kTwips>("w:y").SaufSi(0),
    Attribut<&Cadre::alignementY, kAlignementsYCadre>("w:yAlign"),
    Attribut<&Cadre::ancreVerrouillee>("w:anchorLock"),
};

// No default is left out here: a w:before of 0 is not the same as none, since it defines the space
// before and hides an inherited one.
constexpr STAttribut kAttributsEspacement[] = {
    Attribut<&Espacement::avant, kTwips>("w:before"),
    Attribut<&Espacement::lignesAvant>("w:beforeLines"),
    Attribut<&Espacement::avantAuto>("w:beforeAutospacing"),
    Attribut<&Espacement::apres, kTwips>("w:after"),
    Attribut<&Espacement::lignesApres>("w:afterLines"),
    Attribut<&Espacement::apresAuto>("w:afterAutospacing"),
    Attribut<&Espacement::interligne, kTwips>("w:line"),
    Attribut<&Espacement::regle, kReglesInterligne>("w:lineRule"),
};

/// Reads a field that nothing has read yet: "start" stands for "left", and "end" for "right", only where those are
/// missing. The order of the attributes means nothing, and a producer that knows only the older names keeps them up to
/// date.
template <auto Membre>
struct STLectureSiAbsent {
    using Adaptateur = tables::STAdaptateur<tables::TypeDe<Membre>, kTwips>;
    static void Lit(std::string_view texte, void* adresse) {
        // The test is for presence, not for the length, so a left indent of 0 also holds "start"
        // off. With left 360 and start 720 the field ends at 360 in either order: "start" finds it
        // filled, or "left" replaces the 720.
        if (!*static_cast<const tables::TypeDe<Membre>*>(adresse)) Adaptateur::Lit(texte, adresse);
    }
    // Only the reading differs from the plain codec; text and comparison are those of the field's
    // own type.
    static constexpr STCodec kCodec{Lit, Adaptateur::Texte, Adaptateur::bVaut};
};

template <auto Membre>
consteval STAttribut AutreNom(STNom nom) {
    // Starts from an ordinary row for the same field, then swaps its codec. The row keeps a
    // pointer, which is why the codec is a static constant.
    STAttribut ligne = Attribut<Membre, kTwips>(nom).Alias();
    ligne.codec = &STLectureSiAbsent<Membre>::kCodec;
    return ligne;
}

// Only the lengths share a field between the old and new names. The character counts of "left" and
// "start" have a field each, and so do those of "right" and "end".
constexpr STAttribut kAttributsRetrait[] = {
    Attribut<&Retrait::gauche, kTwips>("w:left"),
    AutreNom<&Retrait::gauche>("w:start"),
    Attribut<&Retrait::caracteresGauche>("w:leftChars"),
    Attribut<&Retrait::caracteresDebut>("w:startChars"),
    Attribut<&Retrait::droit, kTwips>("w:right"),
    AutreNom<&Retrait::droit>("w:end"),
    Attribut<&Retrait::caracteresDroit>("w:rightChars"),
    Attribut<&Retrait::caracteresFin>("w:endChars"),
    Attribut<&Retrait::suspendu, kTwips>("w:hanging"),
    Attribut<&Retrait::caracteresSuspendu>("w:hangingChars"),
    Attribut<&Retrait::premiereLigne, kTwips>("w:firstLine"),
    Attribut<&Retrait::caracteresPremiereLigne>("w:firstLineChars"),
};

// The rows follow the sequence that the standard sets for the children of w:pPr; a new child
// belongs at its place in it.
constexpr STEnfant kEnfants[] = {
    Valeur<&Para::idStyle>("w:pStyle").SiNonVide(),
    Valeur<&Para::solidaireDuSuivant>("w:keepNext"),
    Valeur<&Para::lignesSolidaires>("w:keepLines"),
    Valeur<&Para::sautPageAvant>("w:pageBreakBefore"),
    Propriete<&Para::cadre>("w:framePr", kAttributsCadre),
    Valeur<&Para::veuvesEtOrphelines>("w:widowControl"),
    Emplacement<&Para::numerotation>("w:numPr"),
    Valeur<&Para::sansNumerosDeLigne>("w:suppressLineNumbers"),
    Emplacement<&Para::bordures>("w:pBdr"),
    Emplacement<&Para::trame>("w:shd"),
    Emplacement<&Para::tabulations>("w:tabs"),
    Valeur<&Para::sansCesure>("w:suppressAutoHyphens"),
    Valeur<&Para::kinsoku>("w:kinsoku"),
    Valeur<&Para::coupureAuxMots>("w:wordWrap"),
    Valeur<&Para::ponctuationEnMarge>("w:overflowPunct"),
    Valeur<&Para::ponctuationCompressee>("w:topLinePunct"),
    Valeur<&Para::espaceAutoLatin>("w:autoSpaceDE"),
    Valeur<&Para::espaceAutoChiffres>("w:autoSpaceDN"),
    Valeur<&Para::bidi>("w:bidi"),
    Valeur<&Para::ajusteRetraitDroit>("w:adjustRightInd"),
    Valeur<&Para::surGrille>("w:snapToGrid"),
    Propriete<&Para::espacement>("w:spacing", kAttributsEspacement),
    Propriete<&Para::retrait>("w:ind", kAttributsRetrait),
    Valeur<&Para::espacementContextuel>("w:contextualSpacing"),
    Valeur<&Para::retraitsEnMiroir>("w:mirrorIndents"),
    Valeur<&Para::sansChevauchement>("w:suppressOverlap"),
    Valeur<&Para::justification, kJustifications>("w:jc"),
    Valeur<&Para::direction, kDirectionsTexte>("w:textDirection"),
    Valeur<&Para::alignementTexte, kAlignementsTexte>("w:textAlignment"),
    Valeur<&Para::habillageSerre, kHabillagesSerres>("w:textboxTightWrap"),
    Valeur<&Para::niveauPlan>("w:outlineLvl"),
    Valeur<&Para::idDivision, kRenvoi>("w:divId"),
    Emplacement<&Para::styleConditionnel>("w:cnfStyle"),
    Emplacement<&Para::marque>("w:rPr"),
    Emplacement<&Para::section>("w:sectPr"),
};

}  // namespace

const STSchema CElementW_pPr::kSchema{.enfants = kEnfants, .bDeplieAlternatives = true};

bool CElementW_pPr::bProprieteParagrapheDefinie(EProprieteParagraphe propriete) const {
    using enum EProprieteParagraphe;
    // There is no default case, so a new enum value without a case of its own would fall through
    // to the final return and count as defined by any w:pPr.
    switch (propriete) {
        case Quelconque:
        case Propre: break;
        case RetraitGauche: return retrait && retrait->gauche;
        case RetraitDroit: return retrait && retrait->droit;
        // Either kind defines the first line, so a w:firstLine here also hides an inherited
        // w:hanging. Character counts alone define no indent.
        case RetraitPremiereLigne: return retrait && (retrait->suspendu || retrait->premiereLigne);
        case EspaceAvant:
            // An automatic spacing that is explicitly off defines nothing by itself, whereas a
            // length of 0 does.
            return espacement && (espacement->avant || espacement->lignesAvant || espacement->avantAuto == true);
        case EspaceApres:
            return espacement && (espacement->apres || espacement->lignesApres || espacement->apresAuto == true);
        // A line rule without a w:line beside it does not count.
        case Interligne: return espacement && espacement->interligne;
        case Alignement: return justification.has_value();
        case Tabulations: return static_cast<bool>(tabulations);
        case Bordures: return static_cast<bool>(bordures);
        case Trame: return static_cast<bool>(trame);
        case SautPageAvant: return sautPageAvant.has_value();
        // The presence of the reference is enough, even with list 0, which turns off an inherited
        // numbering and so has to hide it.
        case Numerotation: return static_cast<bool>(numerotation);
        case Style: return !idStyle.empty();
        case EspacementContextuel: return espacementContextuel.has_value();
    }
    return true;
}

// The reference is put in place first because the look-up of the level starts from it. If list 7
// does not exist, asking for it removes w:numPr altogether, including a valid reference that was
// there before the call.
void CElementW_pPr::SetNumerotationParagraphe(bool bActive, int32_t idNumerotation, int32_t niveau) {
    if (bActive) {
        CElementW_numPr& reference = Assure(numerotation);
        reference.idNumerotation = idNumerotation;
        reference.niveau = niveau;
    }
    if (const CElementW_lvl* trouve = bActive ? numerotation->pclGetNiveauNumerotation() : nullptr) {
        // What is kept is the number that the level found bears itself, not the argument.
        numerotation->niveau = trouve->ilvl;
    } else {
        pclPlace(numerotation, nullptr);
    }
    SignaleModification();
}

// The format holds a hanging indent and a first-line one as lengths without a sign. One that a producer wrote negative
// is taken as the other kind, as the paragraph is laid out, so that what is written back is a length of the format, in
// the unit that it was given in.
void CElementW_pPr::vNormaliseValeurs() {
    // Once this has run neither indent is negative: a hanging of -360 becomes a first line of 360,
    // and a first line of -360 without a hanging indent becomes a hanging of 360.
    if (!retrait) return;
    const auto longueur = [](const CLongueur<int32_t>& negatif) {
        // INT32_MIN has no positive counterpart, so it is raised to -INT32_MAX before the sign
        // changes.
        const int32_t oppose = -std::max<int32_t>(negatif, -INT32_MAX);
        const std::optional<STMesure> mesure = negatif.MesureLue();
        // The measure goes along with its sign turned, so -18pt comes back as 18pt and 360 twips.
        // At INT32_MAX the length may have been clamped and no longer match its measure, so the
        // bare length is kept.
        return mesure && oppose != INT32_MAX
                   ? CLongueur<int32_t>::DepuisMesure(oppose, {mesure->unite, -mesure->valeur})
                   : CLongueur<int32_t>(oppose);
    };
    if (retrait->suspendu.value_or(0) < 0) {
        // The hanging indent outweighs a first-line one, which says nothing beside it.
        retrait->premiereLigne = longueur(*retrait->suspendu);
        retrait->suspendu.reset();
    } else if (retrait->premiereLigne.value_or(0) < 0) {
        // A hanging indent already there, even of 0, wins, and the negative first line is simply
        // dropped.
        if (!retrait->suspendu) retrait->suspendu = longueur(*retrait->premiereLigne);
        retrait->premiereLigne.reset();
    }
}

// An empty id takes the style away, as an empty string stands for none.
void CElementW_pPr::SetIdStyleParagraphe(std::string_view id) {
    idStyle = id;
    SignaleModification();  // The style may be a numbered one, and a label takes a position.
}

void CElementW_pPr::vAjouteEnfant(ElementPossede enfant) {
    // The tests stop at the first field that takes the child in. It is moved on to the ordinary
    // path only after all four have declined, since each of them still reads it.
    if (!bPrendSecondeSerie(marque, *enfant) && !bPrendSecondeSerie(bordures, *enfant) &&
        !bPrendSecondeSerie(numerotation, *enfant) && !bPrendSecondeSerie(section, *enfant)) {
        CElementDecrit::vAjouteEnfant(std::move(enfant));
    }
}

namespace {

/// Takes the fields of a group of `autre` that make one property, such as the space before, while `cible` has none of
/// them: two that only together say what the property is must not come from two sets.
template <class Enregistrement, class... Champs>
void PrendGroupe(Enregistrement& cible, Enregistrement& autre, Champs... champs) {
    // Presence is what counts, so an explicit false or 0 also blocks the group. With only
    // w:beforeLines here, a w:before of 240 in the other set is not taken.
    if ((static_cast<bool>(cible.*champs) || ...)) return;
    ((cible.*champs = std::move(autre.*champs)), ...);
}

}  // namespace

// What this set already has wins over `seconde`, which is emptied as fields are moved out of it
// and should not be read afterwards.
void CElementW_pPr::PrendManquantes(CElementW_pPr& seconde) {
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    // The style is a plain string and not an optional, so absence is tested by hand.
    if (idStyle.empty()) idStyle = std::move(seconde.idStyle);
    prend(solidaireDuSuivant, seconde.solidaireDuSuivant);
    prend(lignesSolidaires, seconde.lignesSolidaires);
    prend(sautPageAvant, seconde.sautPageAvant);
    prend(veuvesEtOrphelines, seconde.veuvesEtOrphelines);
    prend(sansNumerosDeLigne, seconde.sansNumerosDeLigne);
    prend(sansCesure, seconde.sansCesure);
    prend(kinsoku, seconde.kinsoku);
    prend(coupureAuxMots, seconde.coupureAuxMots);
    prend(ponctuationEnMarge, seconde.ponctuationEnMarge);
    prend(ponctuationCompressee, seconde.ponctuationCompressee);
    prend(espaceAutoLatin, seconde.espaceAutoLatin);
    prend(espaceAutoChiffres, seconde.espaceAutoChiffres);
    prend(bidi, seconde.bidi);
    prend(ajusteRetraitDroit, seconde.ajusteRetraitDroit);
    prend(surGrille, seconde.surGrille);
    prend(espacementContextuel, seconde.espacementContextuel);
    prend(retraitsEnMiroir, seconde.retraitsEnMiroir);
    prend(sansChevauchement, seconde.sansChevauchement);
    prend(justification, seconde.justification);
    prend(direction, seconde.direction);
    prend(alignementTexte, seconde.alignementTexte);
    prend(habillageSerre, seconde.habillageSerre);
    prend(niveauPlan, seconde.niveauPlan);
    prend(idDivision, seconde.idDivision);
    // Groups are merged only when both sets have the record. When this one has none, the line
    // after the block takes the other's whole.
    if (espacement && seconde.espacement) {
        using E = STEspacementParagraphe;
        PrendGroupe(*espacement, *seconde.espacement, &E::avant, &E::lignesAvant, &E::avantAuto);
        PrendGroupe(*espacement, *seconde.espacement, &E::apres, &E::lignesApres, &E::apresAuto);
        // A w:line of 360 is one and a half lines under the "auto" rule but 18 points under
        // "exact", so the number must not meet the other set's rule.
        PrendGroupe(*espacement, *seconde.espacement, &E::interligne, &E::regle);
    }
    prend(espacement, seconde.espacement);
    if (retrait && seconde.retrait) {
        using R = STRetraitParagraphe;
        PrendGroupe(*retrait, *seconde.retrait, &R::gauche, &R::caracteresGauche, &R::caracteresDebut);
        PrendGroupe(*retrait, *seconde.retrait, &R::droit, &R::caracteresDroit, &R::caracteresFin);
        // The two kinds exclude each other: a hanging indent taken from the other set would
        // outweigh the first line set here.
        PrendGroupe(*retrait, *seconde.retrait, &R::suspendu, &R::premiereLigne, &R::caracteresSuspendu,
                    &R::caracteresPremiereLigne);
    }
    prend(retrait, seconde.retrait);
    // A frame is taken whole or not at all; its attributes are not mixed.
    prend(cadre, seconde.cadre);
    // Unlike the plain fields, these children are merged inside when both sets have one: a
    // reference with only a level can gain its list from the other.
    PrendSerie(*this, numerotation, seconde, seconde.numerotation);
    PrendSerie(*this, bordures, seconde, seconde.bordures);
    prend(trame, seconde.trame);
    prend(tabulations, seconde.tabulations);
    prend(styleConditionnel, seconde.styleConditionnel);
    PrendSerie(*this, marque, seconde, seconde.marque);
    PrendSerie(*this, section, seconde, seconde.section);
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
