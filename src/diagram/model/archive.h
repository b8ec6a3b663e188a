// diagram/model/archive.h: the stream, with its direction, through which one routine writes and reads each record.
#pragma once

#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "abi/geometry.h"
#include "runtime/streams/block.h"

namespace zo {

class CXError;

enum class ESensArchive : uint32_t { Ecriture = 0, Lecture = 1 };

/// What an undo snapshot keeps beside its bytes: the objects that must stay the same ones, and data too large to copy.
using ObjetsInstantane = std::vector<std::any>;

/// What a stream holds from its position on, kept so that a write there that fails can be taken back whole: the bytes
/// that the write covered and those that followed it come back, and with them the texts cut at a zero that the stream
/// noted, which the write may have covered. Keeping them needs memory; taking them back needs none, for a write only
/// ever covers or extends what the stream holds.
class CRepriseFlux {
public:
    explicit CRepriseFlux(CFluxMemoire& flux);

    /// The stream as it was when this was made, at the same position. Once only.
    void Reprend();

private:
    CFluxMemoire& m_flux;
    size_t m_nDebut;
    std::vector<uint8_t> m_suite;
    std::vector<STTexteCoupe> m_textesCoupes;
};

/// A read that fails marks the stream, and every later one is harmless: a record reads all its fields and asks once.
class CArchiveDiagramme {
public:
    CArchiveDiagramme(CFluxMemoire& flux, ESensArchive sens, ObjetsInstantane* instantane = nullptr)
        : m_flux(flux), m_eSens(sens), m_pInstantane(instantane) {
        if (!bLit()) m_reprise.emplace(flux);
    }

    CFluxMemoire& Flux() { return m_flux; }
    bool bLit() const { return m_eSens == ESensArchive::Lecture; }
    /// Whether the bytes are an undo snapshot, which is read back into the very element that wrote it.
    bool bInstantane() const { return m_pInstantane != nullptr; }
    /// A write fails only when its blocks nest deeper than a read accepts, or when it counts more items than 32 bits
    /// hold: such bytes could never be read back.
    bool bOk() const { return bLit() ? m_flux.bOk() : !m_bIllisible; }
    /// `bOk`, with the reason of a failure left in `erreur`: what an outermost record answers. A failed write takes
    /// back what it wrote, for a save is whole or absent.
    bool bConclut(CXError* erreur);

    template <NombreStockable T>
    void Echange(T& valeur) {
        if (bLit())
            valeur = m_flux.Lit<T>();
        else
            m_flux.Ecrit<T>(valeur);
    }
    void Echange(std::u16string& texte);
    void Echange(CPointF& point) { Echange(point.x, point.y); }
    template <class... T>
    requires(sizeof...(T) > 1) void Echange(T&... valeurs) { (Echange(valeurs), ...); }

    /// A length, place or angle that an element holds finite. A file may store one that is infinite or no number at
    /// all, which would put the element nowhere: read, it is passed over as a field of a newer version is, and the
    /// target keeps what it held, a new element's own value.
    void EchangeFini(double& valeur) { EchangeFiniAuMoins(valeur, -HUGE_VAL); }
    /// The same, and so does one below `min`.
    void EchangeFiniAuMoins(double& valeur, double min) {
        double lu = valeur;
        Echange(lu);
        if (std::isfinite(lu) && lu >= min) valeur = lu;
    }
    void EchangeFini(CPointF& point) { EchangeFini(point.x), EchangeFini(point.y); }
    template <class... T>
    requires(sizeof...(T) > 1) void EchangeFini(T&... valeurs) { (EchangeFini(valeurs), ...); }

    /// Writes `nombre` (0, and a failure, when 32 bits cannot hold it), or reads a count of items of at least
    /// `tailleMin` bytes: 0, and a failure, when too few remain.
    uint32_t nEchangeCompte(size_t nombre, size_t tailleMin);

    /// Passes an object round the bytes: writing a snapshot keeps it, reading one gives it back. Otherwise nothing
    /// happens, so that a reader which finds its `Ref` still null makes a new object.
    template <class T>
    void EchangeObjet(T& objet) {
        if (!m_pInstantane) return;
        if (bLit())
            objet = std::any_cast<const T&>(m_pInstantane->at(m_nObjetSuivant++));
        else
            m_pInstantane->emplace_back(objet);
    }

private:
    friend class CBlocVersion;

    CFluxMemoire& m_flux;
    ESensArchive m_eSens;
    ObjetsInstantane* m_pInstantane;
    std::optional<CRepriseFlux> m_reprise;  ///< Of a write.
    size_t m_nObjetSuivant = 0;
    uint32_t m_nProfondeur = 0;
    bool m_bIllisible = false;  ///< Of a write that could not be read back.
};

/// The version that a record is written in, and those that are read.
struct STVersionsBloc {
    uint32_t courante;
    uint32_t min = 1, max = 100;
};

/// A version, then a block. Blocks nest only so deep, which bounds the recursion of groups.
///
///     CBlocVersion bloc(archive, {2});
///     if (!bloc) return false;
///     if (bloc.nVersion() >= 2) archive.Echange(m_nMode);
///     return bloc.bTermineBlocVersion();
class [[nodiscard]] CBlocVersion {
public:
    static constexpr uint32_t kProfondeurMax = 256;

    CBlocVersion(CArchiveDiagramme& archive, STVersionsBloc versions);
    CBlocVersion(const CBlocVersion&) = delete;
    CBlocVersion& operator=(const CBlocVersion&) = delete;
    ~CBlocVersion() { --m_archive.m_nProfondeur; }

    explicit operator bool() const { return m_archive.bOk(); }
    uint32_t nVersion() const { return m_nVersion; }
    /// Writes the length back, or moves past the fields of a newer version.
    bool bTermineBlocVersion();

private:
    CArchiveDiagramme& m_archive;
    uint32_t m_nVersion;
    std::optional<CEcritureBloc> m_ecriture;
    std::optional<CLectureBloc> m_lecture;
};

}  // namespace zo
