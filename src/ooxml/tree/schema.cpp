// ooxml/tree/schema.cpp: the one piece of code that reads the tables of every class.
#include "ooxml/tree/schema.h"

#include <algorithm>

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/writer.h"

namespace zo {
namespace {

using EGenre = STEnfant::EGenre;

// Empty for a row that has a codec, since such a row leaves `groupe` null and `tailleGroupe` at 0.
std::span<const STAttribut> Groupe(const STAttribut& ligne) {
    return {ligne.groupe, ligne.tailleGroupe};
}

// Returns the row of this table, never one nested in a group: for a name inside a group it gives
// the group's row, and `bLitAttribut` searches again one level down. The first match wins. Alias
// rows are matched too, which is how they are read though never written.
const STAttribut* pclChercheAttribut(std::span<const STAttribut> table, STNom nom) {
    const auto trouve = std::ranges::find_if(table, [&](const STAttribut& ligne) {
        // A null codec marks a group, whose own name is not compared; only the names within it
        // count, at any depth.
        return ligne.codec ? bDesigneAttribut(ligne.nom, nom) : pclChercheAttribut(Groupe(ligne), nom) != nullptr;
    });
    return trouve == table.end() ? nullptr : &*trouve;
}

/// The field of a row, or null when the row is not to be written.
const void* pChampAEcrire(const STAttribut& ligne, const void* enregistrement) {
    // The condition is tested before the field is fetched. The order of the tests below matters as
    // well: a row with a `valeurOmise` must have a codec, since it is used there without a null
    // test.
    if (ligne.bAlias || (ligne.condition && !ligne.condition(enregistrement))) return nullptr;
    // Passing false keeps writing from making an optional group: an absent one comes back null,
    // and so counts as nothing to write.
    const void* champ = ligne.champ(enregistrement, false);
    return ligne.valeurOmise && ligne.codec->vaut(champ, *ligne.valeurOmise) ? nullptr : champ;
}

// A dry run of `EcritTableAttributs` that stops at the first attribute with a text. The text
// itself is thrown away, and `tampon` is only scratch space.
bool bEcritQuelqueChose(std::span<const STAttribut> table, const void* enregistrement, std::string& tampon) {
    return std::ranges::any_of(table, [&](const STAttribut& ligne) {
        const void* champ = pChampAEcrire(ligne, enregistrement);
        if (!champ) return false;
        return ligne.codec ? ligne.codec->texte(champ, tampon, false).has_value()
                           : bEcritQuelqueChose(Groupe(ligne), champ, tampon);
    });
}

// A row without a bit gives 0, so the test `mask & ~presence` never holds it back. The case must
// be set apart, since shifting by `kSansBit` (255) would be undefined; real bits run from 0 to 63.
uint64_t nMasque(const STEnfant& ligne) {
    return ligne.bit == STEnfant::kSansBit ? 0 : uint64_t{1} << ligne.bit;
}

/// The row itself, or the member of its family, that has a name.
const STEnfant* pclMembreNomme(const STEnfant& ligne, STNom nom) {
    // A family row is known by its members alone. A member may itself be a family, hence the
    // recursion.
    if (!ligne.famille) return ligne.nom == nom ? &ligne : nullptr;
    for (const STEnfant& membre : *ligne.famille) {
        if (const STEnfant* trouve = pclMembreNomme(membre, nom)) return trouve;
    }
    return nullptr;
}

/// Stands for a `Valeur` or `Propriete` child while it is read, and fills the fields of its parent.
class CElementValeur final : public CElementDecrit<CElementValeur, ETypeElement::Valeur> {
public:
    CElementValeur(CElementOOXML& proprietaire, const STEnfant& ligne) : m_proprietaire(proprietaire), m_ligne(ligne) {
        // The field is fetched with true as soon as the child opens, so an optional group exists
        // even if the child has no attribute at all.
        void* champ = ligne.attribut.champ(&proprietaire, true);
        // The implicit text goes in first, so that an attribute read afterwards replaces it.
        if (!ligne.texteImplicite.empty()) ligne.attribut.codec->lit(ligne.texteImplicite, champ);
    }

    std::string_view pszGetNom() const override { return m_ligne.nom.local; }
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override {
        // The row is passed as a table of one, which lets the same code serve a single value and a
        // group. An attribute that the row does not name is dropped, as the result is ignored.
        bLitAttribut({&m_ligne.attribut, 1}, &m_proprietaire, nom, valeur);
    }

private:
    // The element keeps no value of its own: both references must outlive it, and whatever it
    // reads is in the parent at once.
    CElementOOXML& m_proprietaire;
    const STEnfant& m_ligne;
};

void EcritValeur(const STEnfant& ligne, const void* champ, CContexteEcritureXML& contexte) {
    const STAttribut& attribut = ligne.attribut;
    if (attribut.codec) {
        // The text is asked for before the element is opened, so a field without one leaves no
        // empty element behind.
        const auto texte = attribut.codec->texte(champ, contexte.Tampon(), contexte.Partie().bEstStricte());
        if (!texte) return;
        contexte.DebutElement(ligne.nom);
        contexte.EcritAttribut(attribut.nom, *texte);
    } else {
        // An element with no attributes still means something when a bit, an optional field or a
        // condition vouches for it; `EcritChamps` has already checked all three by now. Without
        // any of them, a group in which no attribute would be written is taken as absent.
        const bool bPresent = nMasque(ligne) != 0 || ligne.bChampOptionnel || attribut.condition;
        if (!bPresent && !bEcritQuelqueChose(Groupe(attribut), champ, contexte.Tampon())) return;
        contexte.DebutElement(ligne.nom);
        EcritTableAttributs(Groupe(attribut), champ, contexte);
    }
    contexte.FinElement();
}

/// `couverts` are the rows, among all of the table, that alternate contents of the list write.
void EcritChamps(std::span<const STEnfant> lignes, const CElementOOXML& parent, uint64_t presence,
                 std::span<const size_t> couverts, CContexteEcritureXML& contexte) {
    for (const STEnfant& ligne : lignes) {
        // With bit 2 the mask is 4; a presence of 3 gives `4 & ~3 = 4`, and the row is skipped.
        // `Liste` rows are left to the caller, which writes the list.
        if (ligne.genre == EGenre::Liste || (nMasque(ligne) & ~presence) != 0) continue;
        // `lignes` may be a slice, so the rank is the distance from the start of the parent's
        // whole table: the third row of a slice that begins at 5 is 7. Rows must therefore come
        // from that very table, not from a copy.
        if (std::ranges::find(couverts, static_cast<size_t>(&ligne - parent.vSchema().enfants.lignes.data())) !=
            couverts.end()) {
            continue;
        }
        const void* champ = pChampAEcrire(ligne.attribut, &parent);
        if (!champ) continue;
        if (ligne.genre == EGenre::Valeur) {
            EcritValeur(ligne, champ, contexte);
        } else if (const CElementOOXML* enfant = static_cast<const CEmplacement*>(champ)->pclGetElement()) {
            contexte.bEcritElement(*enfant);
        }
    }
}

// Every row leaves a mark, even one that is not written, so that a value cannot pass for its
// neighbour's. A group whose `w` is 12 and whose second row is absent gives `{w=12`, a null
// character, then `-}`. The Strict spelling is never asked for, so the result does not depend on
// the part.
void AjouteEmpreinte(std::span<const STAttribut> table, const void* enregistrement, std::string& empreinte) {
    std::string tampon;
    for (const STAttribut& ligne : table) {
        const void* champ = pChampAEcrire(ligne, enregistrement);
        if (champ && !ligne.codec) {
            empreinte += '{';
            AjouteEmpreinte(Groupe(ligne), champ, empreinte);
            empreinte += '}';
        } else if (const auto texte = champ ? ligne.codec->texte(champ, tampon, false) : std::nullopt) {
            empreinte.append(ligne.nom.local).append("=").append(*texte).push_back('\0');
        } else {
            empreinte += '-';
        }
    }
}

/// The rank of a kept alternate content: that of the first child of its branches that has one, or of the alternate
/// contents among them.
std::optional<size_t> nRangAlternatives(const STSchema& schema, const CElementMc_AlternateContent& alternatives) {
    // Once a rank is found, the later searches do nothing, so the order of the calls below is an
    // order of preference: the chosen branch, then each Choice, then the Fallback. A null branch
    // is passed over, and a nested alternate content without a rank lets the search go on.
    std::optional<size_t> rang;
    const auto cherche = [&](const CElementOOXML* branche) {
        for (size_t i = 0; branche && !rang && i < branche->Enfants().size(); ++i) {
            const CElementOOXML& enfant = *branche->Enfants()[i];
            const auto* imbriquees = enfant.pclEn<CElementMc_AlternateContent>();
            rang = imbriquees ? nRangAlternatives(schema, *imbriquees) : schema.nRang(enfant.Nom());
        }
    };
    cherche(alternatives.pclGetBranche());
    for (const ElementPossede& choix : alternatives.Enfants()) cherche(choix.get());
    cherche(alternatives.repli.get());
    return rang;
}

/// An alternate content that gives only rows which the holder leaves out as it stands, such as the place of a drawing
/// that has come in line, is left out with them: the reader would find them where the holder takes none.
bool bDonneUneLigneEcrite(const STSchema& schema, const CElementMc_AlternateContent& alternatives,
                          const CElementOOXML& parent) {
    std::vector<size_t> lignes;
    alternatives.AjouteLignesDonnees(lignes);
    // One that gives no rows at all is kept. Otherwise a single row without a condition, or whose
    // condition holds, is enough.
    return lignes.empty() || std::ranges::any_of(lignes, [&](size_t rang) {
               const STAttribut& ligne = schema.enfants.lignes[rang].attribut;
               return !ligne.condition || ligne.condition(&parent);
           });
}

}  // namespace

bool bDesigneAttribut(STNom attendu, STNom lu) {
    // The leniency goes one way: a bare `val` matches an expected `w:val`, but a `w:val` does not
    // match an expected bare `val`.
    return lu.local == attendu.local &&
           (lu.espace == attendu.espace || (lu.espace == EEspaceNoms::Aucun && attendu.espace == EEspaceNoms::W));
}

bool bLitAttribut(std::span<const STAttribut> table, void* enregistrement, STNom nom, std::string_view valeur) {
    const STAttribut* ligne = pclChercheAttribut(table, nom);
    if (!ligne) return false;
    // The name has been found by now, so an unknown attribute never makes an optional group.
    void* champ = ligne->champ(enregistrement, true);
    if (!ligne->codec) return bLitAttribut(Groupe(*ligne), champ, nom, valeur);
    ligne->codec->lit(valeur, champ);
    // True says that the name was recognised, not that the codec could make sense of the value.
    return true;
}

// Groups are flattened: their attributes go to the element that is open, in table order. The
// caller must have opened it and not yet written any content.
void EcritTableAttributs(std::span<const STAttribut> table, const void* enregistrement,
                         CContexteEcritureXML& contexte) {
    for (const STAttribut& ligne : table) {
        const void* champ = pChampAEcrire(ligne, enregistrement);
        if (!champ) continue;
        if (!ligne.codec) {
            EcritTableAttributs(Groupe(ligne), champ, contexte);
        } else if (const auto texte = ligne.codec->texte(champ, contexte.Tampon(), contexte.Partie().bEstStricte())) {
            contexte.EcritAttribut(ligne.nom, *texte);
        }
    }
}

ElementPossede STSchema::pclCreeEnfant(CElementOOXML& parent, STNom nom) const {
    for (const STEnfant& ligne : enfants.lignes) {
        const STEnfant* membre = pclMembreNomme(ligne, nom);
        if (!membre) continue;
        // Null here has the same effect as an unnamed child: the caller gets no object from the
        // table.
        if (ligne.genre != EGenre::Valeur) return membre->cree ? membre->cree() : nullptr;
        // The bit is set when the child opens, whatever attributes follow, so a bare element is
        // remembered as present.
        if (presence) presence(parent) |= nMasque(ligne);
        return std::make_unique<CElementValeur>(parent, ligne);
    }
    return nullptr;
}

std::optional<size_t> STSchema::nRang(STNom nom) const {
    for (size_t i = 0; i < enfants.lignes.size(); ++i) {
        if (pclMembreNomme(enfants.lignes[i], nom)) return i;
    }
    return std::nullopt;
}

std::optional<size_t> STSchema::nRangValeur(STNom nom) const {
    // The flag spares a search in tables that have no value rows. The first row that names the
    // child decides, even if a later one of the same name is a value.
    const std::optional<size_t> rang = enfants.bValeurs ? nRang(nom) : std::nullopt;
    return rang && enfants.lignes[*rang].genre == EGenre::Valeur ? rang : std::nullopt;
}

CEmplacement* STSchema::pclChercheEmplacement(const CElementOOXML& parent, const CElementOOXML& enfant) const {
    // An element kept as unknown gets no field, even when its name is that of a row.
    if (!enfants.bEmplacements || enfant.nGetTypeElement() == ETypeElement::Inconnu) return nullptr;
    const STNom nom = enfant.Nom();
    for (const STEnfant& ligne : enfants.lignes) {
        // The place is returned whether or not it is already filled; a repeated child is the
        // caller's concern.
        if (ligne.genre == EGenre::Emplacement && pclMembreNomme(ligne, nom)) return &ligne.Emplacement(parent);
    }
    return nullptr;
}

void STSchema::EcritEnfants(const CElementOOXML& parent, CContexteEcritureXML& contexte) const {
    const std::span<const ElementPossede> liste = parent.Enfants();
    // Under an element that reads values, an alternate content stands at the rank of what its branches hold, and
    // writes the values of its branch itself.
    std::vector<size_t> couverts;
    const auto rangDe = [&](const CElementOOXML& enfant) -> std::optional<size_t> {
        const auto* alternatives = bBranchesDonnentChamps() ? enfant.pclEn<CElementMc_AlternateContent>() : nullptr;
        return alternatives ? nRangAlternatives(*this, *alternatives) : nRang(enfant.Nom());
    };
    // The copies that an alternate content gave to the list are its to write.
    const CElementMc_AlternateContent::STEcriture ecriture =
        bBranchesDonnentChamps() ? CElementMc_AlternateContent::Ecriture(parent, contexte.Partie())
                                 : CElementMc_AlternateContent::STEcriture();
    // Rows given by an alternate content found in `laches` are not counted as covered by it, so
    // they are still written from the parent's fields.
    if (bBranchesDonnentChamps()) {
        for (const ElementPossede& enfant : liste) {
            const auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>();
            if (alternatives && std::ranges::find(ecriture.laches, alternatives) == ecriture.laches.end())
                alternatives->AjouteLignesDonnees(couverts);
        }
    }
    // Both counters only move forward, so no field or child is written twice. Take rows a (value),
    // b (list), c (value), d (list): the list b, d comes out as a b c d, but the list d, b as a c
    // d b, since the list is never sorted.
    size_t nChampsEcrits = 0;
    size_t nEnfantsEcrits = 0;
    const auto ecritJusqua = [&](size_t finChamps, size_t finListe) {
        if (finChamps > nChampsEcrits) {
            const auto lignes = enfants.lignes.subspan(nChampsEcrits, finChamps - nChampsEcrits);
            // Without a presence function the mask is 0, and a row that has a bit would never be
            // written.
            EcritChamps(lignes, parent, presence ? presence(parent) : 0, couverts, contexte);
            nChampsEcrits = finChamps;
        }
        for (; nEnfantsEcrits < finListe; ++nEnfantsEcrits) {
            const CElementOOXML& enfant = *liste[nEnfantsEcrits];
            const auto* alternatives = enfant.pclEn<CElementMc_AlternateContent>();
            if (alternatives && bBranchesDonnentChamps() && !bDonneUneLigneEcrite(*this, *alternatives, parent)) {
                continue;
            } else if (std::ranges::find(ecriture.nonEcrits, &enfant) == ecriture.nonEcrits.end()) {
                contexte.bEcritElement(enfant);
            } else if (alternatives && std::ranges::find(ecriture.laches, alternatives) != ecriture.laches.end()) {
                // Such an alternate content is not written whole; only this call writes for it.
                alternatives->EcritResteDeLaBranche(parent, contexte);
            }
        }
    };
    // A child that no row names stays just before the next one that has a rank, or else comes last.
    for (size_t i = 0; i < liste.size() && nChampsEcrits < enfants.finDesChamps; ++i) {
        // `i + 1` takes in the child itself and any unranked ones waiting before it. The loop ends
        // once the last field row is passed, as ranks then change nothing.
        if (const std::optional<size_t> rang = rangDe(*liste[i])) ecritJusqua(*rang, i + 1);
    }
    // Writes the fields that no child came after, then the rest of the list.
    ecritJusqua(enfants.finDesChamps, liste.size());
}

void STSchema::EcritLigne(size_t rang, const CElementOOXML& parent, CContexteEcritureXML& contexte) const {
    // No row is given as covered, so the field is written even if an alternate content gives it.
    // Its bit and condition still count.
    EcritChamps(enfants.lignes.subspan(rang, 1), parent, presence ? presence(parent) : 0, {}, contexte);
}

std::string STSchema::sEmpreinte(size_t rang, const CElementOOXML& parent) const {
    const STEnfant& ligne = enfants.lignes[rang];
    // The leading digit tells an unset bit from a set one when the fields are equal; a row without
    // a bit always gets 1.
    std::string empreinte((nMasque(ligne) & ~(presence ? presence(parent) : 0)) != 0 ? "0" : "1");
    AjouteEmpreinte({&ligne.attribut, 1}, &parent, empreinte);
    return empreinte;
}

void STSchema::FusionneSousMasque(CElementOOXML& cible, uint64_t masque, const CElementOOXML& source) const {
    for (const STEnfant& ligne : enfants.lignes) {
        // Zero when the row has no bit or the caller did not ask for it.
        const uint64_t bit = nMasque(ligne) & masque;
        if (bit == 0) continue;
        ligne.copie(cible, source);
        // Absence is carried over too: for bit 1, a target of 3 and a source of 4 give `(3 & ~2) |
        // (4 & 2) = 1`, so the bit is cleared. Rows with a bit need both `copie` and the class's
        // `presence`, as neither is tested for null.
        presence(cible) = (presence(cible) & ~bit) | (presence(source) & bit);
    }
}

}  // namespace zo
