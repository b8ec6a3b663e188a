// document/rich_text_interface.h: the editing operations of one story, as the host and the document see them.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/constant_slots.h"
#include "abi/ref.h"
#include "runtime/text/host_string.h"

namespace zo {

class IImagePNT;
class IOperationsTableau;
class IPaquetDocx;
class IPoigneeObjetFlottant;

/// Drags the right or the lower border of a table cell. Distances are in micrometres.
class IPoigneeBordureTableau : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 6; }  // 2
    ZO_CONSTANTES(3, 1, 0)
    /// The first two arguments are ignored. The moves of one border are one undo step, until `Termine`.
    virtual void Deplace(int32_t, int32_t, int32_t deltaColonne, int32_t deltaLigne) = 0;  // 4
    ZO_CONSTANTES(5, 1, 0)
    virtual void Termine() = 0;  // 6
    ZO_CONSTANTES(7, 1, 0)
    ZO_CONSTANTES(8, 1, 7)
    ZO_CONSTANTES(9, 3, 0)

protected:
    ~IPoigneeBordureTableau() = default;
};

/// Every edit can be undone. Where a position is signed, a negative one stands for the story's last paragraph mark.
class ITexteRiche : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 16; }  // 2
    /// In the text, CR LF ends a paragraph, LF a line, FF a page and ESC 'A' a column. A negative length counts
    /// backwards.
    virtual void RemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur, uint32_t drapeaux) = 0;  // 3
    /// The Enter key.
    virtual void InsereParagraphe(uint32_t position) = 0;  // 4
    virtual uint32_t nGetNbAnnulations() const = 0;        // 5
    virtual void Annule() = 0;                             // 6
    virtual uint32_t nGetNbRetablissements() const = 0;    // 7
    virtual void Refait() = 0;                             // 8
    ZO_CONSTANTES(9, 1, 0)
    virtual CXString sGetTexteBrut(uint32_t debut, uint32_t longueur) = 0;         // 10
    virtual Ref<IPoigneeObjetFlottant> pclGetPoigneeObjet(uint32_t position) = 0;  // 11
    /// All but the tables of contents, in one step.
    virtual void MetAJourChamps(uint32_t debut, uint32_t longueur) = 0;  // 12
    virtual void DebutGroupe() = 0;                                      // 13
    virtual void FinGroupe() = 0;                                        // 14
    virtual void InsereContenu(IPaquetDocx& source, int32_t position) {  // 15
        InsereContenu(source, position, false);
    }

    // The keys, which act on the selection.

    virtual void EffaceArriere(int32_t nombre) = 0;           // 16
    virtual void Tabulation(int32_t nombre) = 0;              // 17
    virtual void SaisitTexte(std::u16string_view texte) = 0;  // 18
    /// What is typed next starts another undo step.
    virtual void FigeSaisie() = 0;  // 19

    /// Null outside a table. The high half of `mode` is the height at which the row is laid out.
    virtual Ref<IPoigneeBordureTableau> pclGetPoigneeColonne(uint32_t position, uint64_t mode) = 0;  // 20
    virtual void InsereImage(IImagePNT& image, int32_t position) = 0;                                // 21
    /// With `bDecaleImage`, a shape that comes alone is moved a little, so that it does not hide its original.
    virtual void InsereContenu(IPaquetDocx& source, int32_t position, bool bDecaleImage) = 0;  // 22
    virtual void EffaceAvant(int32_t nombre) = 0;                                              // 23
    /// Null outside a table.
    virtual Ref<IOperationsTableau> pclGetOperationsTableau(uint32_t position) = 0;  // 24
    ZO_CONSTANTES(25, 9, 0)

    /// Replaces a text wherever it occurs in this story and in those that it leads to, in one step. Answers how often.
    virtual uint32_t nRemplaceTout(std::u16string_view ancien, std::u16string_view nouveau) = 0;
    /// Its holder is being destroyed.
    virtual void Detache() = 0;

protected:
    ~ITexteRiche() = default;
};

}  // namespace zo
