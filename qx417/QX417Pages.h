#pragma once
// The pages of the QX417 editor. Each builder creates the page's controls, named as the
// configuration keys, as descendants of Page; the form binds and wires them afterwards.
class QWidget;

void BuildDevInfoPage(QWidget* Page);
void BuildModePage(QWidget* Page);
void BuildParamsPage(QWidget* Page);      // codes, GSM, GPRS and partitions
void BuildInOutPage(QWidget* Page);       // input and output lines
void BuildOutputLines(QWidget* Panel);    // the output half of the input and output page
void BuildReactionsPage(QWidget* Page);   // other GSM notifications (events)
void BuildKeyboardsPage(QWidget* Page);   // keypads and user codes
void BuildHarmonogramPage(QWidget* Page); // arming schedule
void BuildSettingsPage(QWidget* Page);    // limits, activity test, rights, partition times
void BuildFinishPage(QWidget* Page);
void BuildInfoPage(QWidget* Page);
