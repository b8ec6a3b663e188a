// ooxml/tree/schema.h: the tables that describe a class of elements. Rows are made with ooxml/tree/tables.h.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "ooxml/tree/element.h"

namespace zo {

/// Tables pass records untyped. One that is an element travels as its `CElementOOXML`.
template <class Enregistrement>
Enregistrement& EnregistrementDe(const void* adresse) {
    void* modifiable = const_cast<void*>(adresse);
    if constexpr (std::is_base_of_v<CElementOOXML, Enregistrement>) {
        return static_cast<Enregistrement&>(*static_cast<CElementOOXML*>(modifiable));
    } else {
        return *static_cast<Enregistrement*>(modifiable);
    }
}

template <class Classe, class Membre>
Classe* pclProprietaire(Membre Classe::*);
template <class Classe>
Classe* pclProprietaire(bool (*)(const Classe&));

/// The record that a field belongs to, or that a predicate (a member, or a free function) is about.
template <auto Membre>
using ProprietaireDe = std::remove_pointer_t<decltype(pclProprietaire(Membre))>;

template <auto Predicat>
bool bEvalue(const void* enregistrement) {
    const auto& sujet = EnregistrementDe<ProprietaireDe<Predicat>>(enregistrement);
    if constexpr (std::is_member_function_pointer_v<decltype(Predicat)>) {
        return (sujet.*Predicat)();
    } else {
        return Predicat(sujet);
    }
}

/// One form of text applied to one type of field.
struct STCodec {
    void (*lit)(std::string_view texte, void* champ);
    /// `bStrict` for a part of the Strict schema, whose spellings some forms follow.
    std::optional<std::string_view> (*texte)(const void* champ, std::string& tampon, bool bStrict);
    bool (*vaut)(const void* champ, int64_t valeur);
};

/// One attribute and its field, or a group of attributes and their record.
struct STAttribut {
    STNom nom;
    /// The field within its record. An optional group is made when `bCree`, and is otherwise null while absent.
    void* (*champ)(const void* enregistrement, bool bCree) = nullptr;
    const STCodec* codec = nullptr;  ///< Null for a group.
    const STAttribut* groupe = nullptr;
    size_t tailleGroupe = 0;
    bool (*condition)(const void* enregistrement) = nullptr;
    std::optional<int64_t> valeurOmise;
    bool bAlias = false;
    bool bChampDElement = false;

    /// Not written while the field has this value: a number, a code or a truth value.
    constexpr STAttribut SaufSi(auto valeur) const {
        STAttribut ligne = *this;
        ligne.valeurOmise = std::optional(static_cast<int64_t>(valeur));
        return ligne;
    }
    /// Not written while the text is empty.
    constexpr STAttribut SiNonVide() const { return SaufSi(0); }
    /// Written only while a predicate on the record holds.
    template <auto Predicat>
    constexpr STAttribut Si() const {
        STAttribut ligne = *this;
        ligne.condition = bEvalue<Predicat>;
        return ligne;
    }
    /// Read under this name, never written.
    constexpr STAttribut Alias() const {
        STAttribut ligne = *this;
        ligne.bAlias = true;
        return ligne;
    }
};

/// Whether a name that was read is the attribute named `attendu`. Some programs leave the prefix off the attributes of
/// WordprocessingML.
bool bDesigneAttribut(STNom attendu, STNom lu);
/// Reads one attribute into a record; false when the table does not name it.
bool bLitAttribut(std::span<const STAttribut> table, void* enregistrement, STNom nom, std::string_view valeur);
void EcritTableAttributs(std::span<const STAttribut> table, const void* enregistrement, CContexteEcritureXML& contexte);

struct STEnfant;

/// `Liste` rows that several tables share. A header declares one `extern const`.
using FamilleEnfants = std::span<const STEnfant>;

/// One child, or one family of children, at its place in the schema's order.
struct STEnfant {
    enum class EGenre : uint8_t {
        Valeur,       ///< Has no object: its attributes go to fields of the parent.
        Emplacement,  ///< Owned by a `CEnfant` field.
        Liste,        ///< Goes to the list.
    };
    static constexpr uint8_t kSansBit = 0xFF;

    EGenre genre;
    STNom nom;
    ElementPossede (*cree)() = nullptr;       ///< Null for a child that is kept as an unknown element.
    const FamilleEnfants* famille = nullptr;  ///< In place of `nom` and `cree`.
    /// Gives the field, the condition and the alias mark of any kind of row.
    STAttribut attribut;
    void (*copie)(CElementOOXML& cible, const CElementOOXML& source) = nullptr;
    std::string_view texteImplicite;
    uint8_t bit = kSansBit;
    bool bChampOptionnel = false;

    /// Reading the child sets this bit of the class's presence mask, and it is written only while the bit is set.
    constexpr STEnfant Bit(auto numero) const {
        STEnfant ligne = *this;
        ligne.bit = static_cast<uint8_t>(numero);
        return ligne;
    }
    /// The attribute that holds the value, when it is not `w:val`.
    constexpr STEnfant Sur(STNom nomAttribut) const {
        STEnfant ligne = *this;
        ligne.attribut.nom = nomAttribut;
        return ligne;
    }
    /// What the child means without its attribute. A truth value means "on" without being told.
    constexpr STEnfant SansValeur(std::string_view texte) const {
        STEnfant ligne = *this;
        ligne.texteImplicite = texte;
        return ligne;
    }
    // As for an attribute.
    constexpr STEnfant SaufSi(auto valeur) const { return Avec(attribut.SaufSi(valeur)); }
    constexpr STEnfant SiNonVide() const { return Avec(attribut.SiNonVide()); }
    template <auto Predicat>
    constexpr STEnfant Si() const {
        return Avec(attribut.Si<Predicat>());
    }
    constexpr STEnfant Alias() const { return Avec(attribut.Alias()); }

    CEmplacement& Emplacement(const CElementOOXML& parent) const {
        return *static_cast<CEmplacement*>(attribut.champ(&parent, false));
    }

private:
    constexpr STEnfant Avec(const STAttribut& autre) const {
        STEnfant ligne = *this;
        ligne.attribut = autre;
        return ligne;
    }
};

/// Stops the compilation of a table whose rows name fields of the wrong kind of record.
void ChampHorsDeSonEnregistrement();

struct STTableAttributs {
    std::span<const STAttribut> lignes;

    constexpr STTableAttributs() = default;
    template <size_t N>
    consteval STTableAttributs(const STAttribut (&table)[N]) : lignes(table) {
        for (const STAttribut& ligne : table) {
            if (!ligne.bChampDElement) ChampHorsDeSonEnregistrement();
        }
    }
};

struct STTableEnfants {
    std::span<const STEnfant> lignes;
    bool bEmplacements = false;
    /// Some rows read their child into fields of the parent, even inside an mc:Fallback or a Choice that the parent's
    /// factory makes the children of.
    bool bValeurs = false;
    size_t finDesChamps = 0;  ///< The rows from here on are all of the list.

    constexpr STTableEnfants() = default;
    template <size_t N>
    consteval STTableEnfants(const STEnfant (&table)[N]) : lignes(table) {
        for (size_t i = 0; i < N; ++i) {
            if (table[i].genre == STEnfant::EGenre::Liste) continue;
            if (!table[i].attribut.bChampDElement) ChampHorsDeSonEnregistrement();
            bEmplacements |= table[i].genre == STEnfant::EGenre::Emplacement;
            bValeurs |= table[i].genre == STEnfant::EGenre::Valeur;
            finDesChamps = i + 1;
        }
    }
};

/// The description of a class: `const STSchema CElementW_pgSz::kSchema{.attributs = kAttributsPgSz};`
struct STSchema {
    STTableAttributs attributs;
    STTableEnfants enfants;
    /// `Presence<&Classe::masque>`, for a class whose rows have bits.
    uint64_t& (*presence)(const CElementOOXML&) = nullptr;
    /// A container replaces an mc:AlternateContent by its chosen branch, as a leaf does, instead of keeping it. One
    /// whose rows read values into its fields keeps it all the same while that branch holds nothing but values and
    /// unknown elements (`CElementMc_AlternateContent::bDonneValeurs`).
    bool bDeplieAlternatives = false;
    /// A container drops unknown children, as a leaf does.
    bool bRejetteInconnus = false;
    /// A container drops the attributes that its table does not name, as a leaf does: one that is a container only to
    /// keep an mc:AlternateContent.
    bool bRejetteAttributsInconnus = false;
    /// A container whose rows hold elements in fields, and no values, keeps an mc:AlternateContent all the same, as
    /// one whose rows read values does.
    bool bGardeBranches = false;

    /// Whether an mc:AlternateContent under a container of this class gives the fields the elements and values of
    /// the branch that it takes, and is kept with every branch (`CElementMc_AlternateContent::bDonneValeurs`).
    bool bBranchesDonnentChamps() const { return enfants.bValeurs || bGardeBranches; }

    /// Null when no row makes a child of that name.
    ElementPossede pclCreeEnfant(CElementOOXML& parent, STNom nom) const;
    CEmplacement* pclChercheEmplacement(const CElementOOXML& parent, const CElementOOXML& enfant) const;
    /// The index of the row that names a child.
    std::optional<size_t> nRang(STNom nom) const;
    /// The row of a child that is read into a field of the parent, or none.
    std::optional<size_t> nRangValeur(STNom nom) const;
    /// Writes the list in its own order, and the fields among it at their ranks. A field that an alternate content of
    /// the list gives is written within it instead.
    void EcritEnfants(const CElementOOXML& parent, CContexteEcritureXML& contexte) const;
    /// Writes the field of one row as a child, as `EcritEnfants` would.
    void EcritLigne(size_t rang, const CElementOOXML& parent, CContexteEcritureXML& contexte) const;
    /// A text that stands for what the row writes, and so changes with its field.
    std::string sEmpreinte(size_t rang, const CElementOOXML& parent) const;
    /// For each bit of `masque` that a row has, gives `cible` the field and the presence of `source`.
    void FusionneSousMasque(CElementOOXML& cible, uint64_t masque, const CElementOOXML& source) const;

    template <class Fonction>
    void PourChaqueEmplacement(const CElementOOXML& parent, Fonction fonction) const {
        if (!enfants.bEmplacements) return;
        for (const STEnfant& ligne : enfants.lignes) {
            if (ligne.genre != STEnfant::EGenre::Emplacement || ligne.attribut.bAlias) continue;
            fonction(ligne, ligne.Emplacement(parent));
        }
    }
};

}  // namespace zo
