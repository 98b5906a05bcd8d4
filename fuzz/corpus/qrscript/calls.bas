Function f(a, b)
  f = a + b * 2 ^ 2 - -1 & "" 
End Function
Sub s(title, folder)
  Dim t
  t = title & " in " & folder
End Sub
