// runtime/values/procedure_call.h: a procedure of the language that a model keeps by name, with its fixed parameters.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "abi/host_procedures.h"
#include "runtime/handle.h"
#include "runtime/values/value.h"

namespace zo {

/// One step of the way from the facts to a parameter's item.
struct STLienParametre {
    std::u16string source;
    std::u16string rubriqueCle;   ///< By which the step before reaches this source.
    std::u16string rubriqueLien;  ///< By which this source reaches the next.
    std::u16string rubrique;      ///< Only in the last step.

    bool operator==(const STLienParametre&) const = default;
};

/// Reads "source.item", or the tab-separated path "source.link", any "source.link.key", and "source.key.item".
/// Missing parts are empty; an empty text has no steps. A source of the language, ":source.item", has no links, and
/// its item is all that follows the source's full stop, full stops included.
std::vector<STLienParametre> AnalyseParametre(std::u16string_view texte);

/// The field or the measure for which a procedure is called; a parameter without a text stands for its item.
class COrigineProcedure : public CCiblePoignee {
protected:
    virtual ~COrigineProcedure() = default;
};

/// Names the item whose value the procedure receives.
class CParametreProcedure final : public CObjetRefCompte<IParametreProcedure> {
public:
    /// The host's: memory that runs out leaves the text as it was, and answers false with the host told.
    bool vbSetTexte(std::u16string_view texte) override;
    std::u16string_view vsGetTexte() const override { return m_sTexte; }
    /// The library's own: throws when memory runs out, leaving the text as it was.
    void AffecteTexte(std::u16string_view texte);

    const std::vector<STLienParametre>& Liens() const { return m_liens; }
    /// Null before the procedure is resolved, and once its origin is gone.
    const COrigineProcedure* pGetOrigine() const { return m_origine.get(); }

private:
    friend class CAppelProcedure;

    std::u16string m_sNom;
    std::u16string m_sTexte;
    std::vector<STLienParametre> m_liens;
    Poignee<const COrigineProcedure> m_origine;
};

/// Gives the parameters their values, for one call.
class ILecteurParametres {
public:
    virtual bool vbGetValParamFoncQK(const CParametreProcedure& parametre, CValeurVM& valeur, CXError& erreur) = 0;

protected:
    ~ILecteurParametres() = default;
};

/// The host is lent this class by the fields and measures of a pivot, and calls it directly, past the boundary. So
/// the operations that it calls and that take memory stop an exception, and end as the module's error, as false, as
/// nothing or with the host told. Each of them but `bResout` has a twin for the library's own use, which throws
/// instead, so that the save, load or computation that calls it fails whole rather than going on without its part.
/// `bResout` has one form, since those who call it answer false with its error either way.
class CAppelProcedure {
public:
    CAppelProcedure() = default;
    CAppelProcedure(CAppelProcedure&&) = default;
    CAppelProcedure& operator=(CAppelProcedure&&) = default;

    const CXString& sGetNom() const { return m_sNom; }
    bool bEstNommee() const { return !m_sNom.empty(); }
    /// Nothing past the last one.
    Ref<CParametreProcedure> piGetParametre(size_t indice) const;
    const std::vector<Ref<CParametreProcedure>>& Parametres() const { return m_parametres; }
    void VideParametres() { m_parametres.clear(); }

    // The host's.

    /// Another name forgets the procedure that the old one was resolved to. Memory that runs out keeps the old one.
    void SetNom(std::u16string_view nom);
    /// Nothing when memory runs out.
    Ref<CParametreProcedure> piAjouteParametre();
    /// Finds the procedure of that name; succeeds at once when there is no name. `origine` may be null.
    bool bResout(IResolveurProcedure& resolveur, const COrigineProcedure* origine, CXError& erreur);
    /// Calls it with `arguments`, then, given a `lecteur`, with the values of the parameters. `resultat` may be one of
    /// the arguments. While no procedure is resolved, succeeds without touching it.
    bool bAppelle(ILecteurParametres* lecteur, CValeurVM& resultat, CXError& erreur,
                  std::span<const CValeurVM> arguments = {}) const;
    /// Adds the record in one piece: when memory runs out, `flux` is left as it was and the host is told.
    void Sauve(CFluxMemoire& flux) const;
    /// Fails on an unknown version or a truncated record, or when memory runs out; the parameters read until then
    /// stay.
    bool bCharge(CFluxMemoire& flux);
    /// Takes the name and the parameters of `lue`, a call read apart. Under the same name it stays resolved, with its
    /// origin, as a record read into it would leave it; another name forgets the procedure.
    void Reprend(CAppelProcedure&& lue) noexcept;

    // The library's, in the same order: each does what the host's form does, but throws when memory runs out. A
    // record that `Ecrit` leaves half written is the caller's to drop.

    void AffecteNom(std::u16string_view nom);
    CParametreProcedure& AjouteParametre();
    bool bExecute(ILecteurParametres* lecteur, CValeurVM& resultat, CXError& erreur,
                  std::span<const CValeurVM> arguments = {}) const;
    void Ecrit(CFluxMemoire& flux) const;
    bool bLit(CFluxMemoire& flux);

private:
    bool bLitParametre(CFluxMemoire& flux);

    CXString m_sNom;
    std::vector<Ref<CParametreProcedure>> m_parametres;
    Ref<IProcedureHote> m_procedure;
    Poignee<const COrigineProcedure> m_origine;
};

}  // namespace zo
