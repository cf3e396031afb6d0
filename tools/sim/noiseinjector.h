#ifndef NOISEINJECTOR_H
#define NOISEINJECTOR_H

#include <QByteArray>
#include <QRandomGenerator>

// Mixes the faults of a bad cable into the lines going out: a burst of
// garbage bytes before a line, a line whose tail is lost, a stray line feed
// inside a line. A garbage burst ends in a line feed of its own, so the line
// after it still arrives whole; a torn line or one split by a line feed never
// decodes, and the lines around it are left intact. The same seed gives the
// same faults.
class NoiseInjector
{
public:
    // `rate` is the share of lines that meet a fault, 0 to 1.
    NoiseInjector(double rate, quint32 seed);

    // The bytes that go out for `line` (given without a line end, which they
    // include); `whole` tells whether the line itself arrives intact.
    QByteArray pass(const QByteArray &line, bool *whole);

private:
    QByteArray garbage();
    // Where a fault may cut the line: after the first few bytes, so that the
    // line end cannot be taken for a digit of the line, and not behind the
    // last comma, so that the line loses a field.
    int cutPosition(const QByteArray &line);

    double m_rate;
    QRandomGenerator m_random;
};

#endif // NOISEINJECTOR_H
