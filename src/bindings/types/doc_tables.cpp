// bindings/types/doc_tables.cpp: docTableau, docLigne, docColonne and docCellule.
#include "bindings/frame.h"
#include "document/objects/tables/cell_object.h"
#include "document/objects/tables/row_column_objects.h"
#include "document/objects/tables/table_object.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

// The flags that the four member tables share; no entry below overrides them.
constexpr uint64_t kDrapeaux = 0x48081EB200010;
// Reading and sub-object access, with no write bit named. The cell's content and layout, 606 and
// 609, ask for it explicitly instead of taking the default access.
constexpr uint64_t kAccesSansEcriture = kAccesLecture | kAccesSousObjet;

// A table is not its own collection: rows, columns and cells each come from a separate method. The
// cells' entry passes a third argument, 0x20205, where the other two keep the default, so the
// three lines can't be treated as interchangeable.
constexpr auto kCollectionsTableau =
    Membres(kDrapeaux,  //
            Enumerateur<Objet(DocLigne), &CDocTableauVM::piGetLignes>(595, 0xBE785547),
            Enumerateur<Objet(DocColonne), &CDocTableauVM::piGetColonnes>(596, 0xC9307AA6),
            Enumerateur<Objet(DocCellule), &CDocTableauVM::piGetCellules>(597, 0xC7379FBE, 0x20205));

// The height and its rule are separate properties with separate ranges, so a caller sets them in
// two writes. The number of cells has no writer.
constexpr auto kProprietesLigne = Membres(
    kDrapeaux,  //
    Propriete<kReel, &CDocLigneVM::dGetHauteur, Dans<plage::kLongueur, &CDocLigneVM::SetHauteur>>(599, 0x47F16803),
    Propriete<kEntier, &CDocLigneVM::nGetRegleHauteur, Dans<plage::kRegleHauteur, &CDocLigneVM::SetRegleHauteur>>(
        600, 0x2A8D4528),
    Propriete<kEntier, &CDocLigneVM::nGetNombreCellules>(601, 0xAFD69021));

// The width and its type are also written apart, each within its own range. Only the type carries
// SecondeEcriture.
constexpr auto kProprietesColonne = Membres(
    kDrapeaux,  //
    Propriete<kReel, &CDocColonneVM::dGetLargeur, Dans<plage::kLongueur, &CDocColonneVM::SetLargeur>>(603, 0x319E465E),
    Propriete<kEntier, &CDocColonneVM::nGetTypeLargeur, Dans<plage::kTypeLargeur, &CDocColonneVM::SetTypeLargeur>>(
        604, 0x5E38CDBC)
        .SecondeEcriture());

// Not one entry has a writer: a cell's place, merges and covered state can only be read here.
// Changes go through the objects returned for its content and its layout.
constexpr auto kProprietesCellule =
    Membres(kDrapeaux,  //
            Propriete<Objet(DocFragment), &CDocCelluleVM::piGetContenu>(606, 0xE737C4A1).Acces(kAccesSansEcriture),
            Propriete<kEntier, &CDocCelluleVM::nGetLigne>(607, 0x49DFC820),
            Propriete<kEntier, &CDocCelluleVM::nGetColonne>(608, 0x9A80589F),
            Propriete<Objet(DocMiseEnPage), &CDocCelluleVM::piGetMiseEnPage>(609, 0xA3C68B63).Acces(kAccesSansEcriture),
            Propriete<kEntier, &CDocCelluleVM::nGetFusionHorizontale>(610, 0x4B542CDE),
            Propriete<kEntier, &CDocCelluleVM::nGetFusionVerticale>(611, 0x630D3A4E),
            Propriete<kBooleen, &CDocCelluleVM::bEstCouverte>(612, 0xE32B1271));

// The table type has enumerators and no properties, while the other three have properties and no
// enumerators. Rows, columns and cells are listed here as types because the table's enumerators
// give them as items.
constexpr std::array kTypes{
    Type<ETypeModele::DocTableau>(
        {.constructeurs = kConstructeurDe<CDocTableauVM>, .enumerateurs = kCollectionsTableau}),
    Type<ETypeModele::DocLigne>({.constructeurs = kConstructeurDe<CDocLigneVM>, .proprietes = kProprietesLigne}),
    Type<ETypeModele::DocColonne>({.constructeurs = kConstructeurDe<CDocColonneVM>, .proprietes = kProprietesColonne}),
    Type<ETypeModele::DocCellule>({.constructeurs = kConstructeurDe<CDocCelluleVM>, .proprietes = kProprietesCellule}),
};

}  // namespace

// Exposes the four types as one family, with external linkage thanks to extern.
extern constexpr STFamille kFamilleTableaux{.types = kTypes};

}  // namespace zo::liaison
