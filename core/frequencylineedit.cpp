#include "core/frequencylineedit.h"

#include <QDoubleValidator>
#include <QLocale>

namespace
{
  // Refuses what the double validator would pass but the locale cannot read
  // back as a number.
  class MHzValidator final : public QDoubleValidator
  {
  public:
    MHzValidator(double bottom, double top, QObject *parent)
      : QDoubleValidator {bottom, top, 6, parent}
    {
    }

    State validate(QString &input, int &position) const override
    {
      const auto state = QDoubleValidator::validate(input, position);
      if (state != Acceptable)
        return state;
      bool ok = false;
      QLocale {}.toDouble(input, &ok);
      return ok ? Acceptable : Intermediate;
    }
  };
}

FrequencyLineEdit::FrequencyLineEdit(QWidget *parent)
  : QLineEdit {parent}
{
  // A tenth of the unsigned 64-bit hertz range, in MHz.
  setValidator(new MHzValidator {0., 1844674407370.955, this});
}

auto FrequencyLineEdit::frequency() const -> Frequency
{
  return Radio::frequency(text(), 6, QLocale {});
}

void FrequencyLineEdit::frequency(Frequency f)
{
  setText(Radio::frequency_MHz_string(f, QLocale {}));
}
